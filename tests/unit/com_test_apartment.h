// The COM set-up that the runtime makes on its main thread (OLE initialised
// once, a single-threaded apartment), made for each test of the COM
// commands, and what those tests share for reading what an object received.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "unit/com_test_objects.h"

namespace qtest {

class ComApartmentTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(OleInitialize(nullptr), S_OK); }
    void TearDown() override { OleUninitialize(); }
};

//--- Expected arguments, compared whole so that a failure shows all of one

inline ReceivedArgument Bstr(const wchar_t* text) { return {VT_BSTR, false, text, 0}; }
inline ReceivedArgument NullBstr() { return {VT_BSTR, true, L"", 0}; }
inline ReceivedArgument BstrByReference(const wchar_t* text) { return {VT_BYREF | VT_BSTR, false, text, 0}; }
inline ReceivedArgument NullBstrByReference() { return {VT_BYREF | VT_BSTR, true, L"", 0}; }
inline ReceivedArgument Integer(LONG n) { return {VT_I4, false, L"", n}; }
inline ReceivedArgument LeftOut() { return {VT_ERROR, false, L"", DISP_E_PARAMNOTFOUND}; }

inline bool operator==(const ReceivedArgument& a, const ReceivedArgument& b) {
    return a.type == b.type && a.nullText == b.nullText && a.text == b.text && a.number == b.number;
}

inline void PrintTo(const ReceivedArgument& a, std::ostream* os) {
    *os << "{vt 0x" << std::hex << a.type << std::dec;
    if (a.type == VT_BSTR || a.type == (VT_BYREF | VT_BSTR)) {
        if (a.nullText) {
            *os << " null BSTR";
        } else {
            *os << " L\"";
            for (wchar_t c : a.text) {
                if (c >= 0x20 && c < 0x7f) *os << static_cast<char>(c);
                else *os << "\\u" << std::hex << static_cast<unsigned>(c) << std::dec;
            }
            *os << "\"";
        }
    } else {
        *os << " " << a.number;
    }
    *os << "}";
}

}  // namespace qtest
