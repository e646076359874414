// The baseline's picture: the embedded JPEG decoded by GDI+ and drawn once,
// at the window's size, into a GDI bitmap that painting only copies.
#pragma once

#include <windows.h>

#include "platform/handles.h"

namespace bench {

// Null when GDI+ cannot read the photograph. GDI+ must be started.
qrt::UniqueBitmap ScaledPhoto(int width, int height);

}  // namespace bench
