// The layout generator, run at build time:
//   formgen DESCRIPTION DATA_FOLDER OUTPUT_FOLDER
// writes OUTPUT_FOLDER/layout_data.bin (the runtime's layout data),
// layout_data.S (which places it in the program's read-only data as
// _LayoutData), layout_data_size.h (its byte count) and code_base.S (the
// handler table).
// A Windows program, so that texts become GBK through the system's own code
// page tables.
#include <windows.h>
#include <wincrypt.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "form_writer.h"
#include "kit_writer.h"
#include "platform/handles.h"

namespace {

bool ReadWholeFile(const std::string& path, std::string* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    *bytes = s.str();
    return true;
}

// True only when the file holds all `size` bytes once it is closed: the
// stream keeps what it is given in its buffer and writes it out at the
// close, so a disk that is full or a device that takes fewer bytes shows
// only then, and the file's size is asked of the system to be sure.
bool WriteWholeFile(const std::string& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (out.fail()) return false;
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &attributes)) return false;
    const uint64_t written = (uint64_t{attributes.nFileSizeHigh} << 32) | attributes.nFileSizeLow;
    return written == size;
}

// UTF-8 to UTF-16; false for bytes that are not UTF-8.
bool Widen(const std::string& utf8, std::wstring* wide) {
    wide->clear();
    if (utf8.empty()) return true;
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0) return false;
    wide->resize(n);
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide->data(), n);
    return true;
}

bool ToGbk(const std::string& utf8, std::string* gbk) {
    gbk->clear();
    std::wstring wide;
    if (!Widen(utf8, &wide)) return false;
    if (wide.empty()) return true;
    const int n = static_cast<int>(wide.size());
    BOOL lossy = FALSE;
    const int m = WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, wide.data(), n, nullptr, 0, nullptr, &lossy);
    if (m <= 0 || lossy) return false;
    gbk->resize(m);
    WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, wide.data(), n, gbk->data(), m, nullptr, nullptr);
    return true;
}

bool ToUtf16(const std::string& utf8, std::u16string* utf16) {
    std::wstring wide;
    if (!Widen(utf8, &wide)) return false;
    utf16->assign(wide.begin(), wide.end());
    return true;
}

// Digests come from the system's crypto provider.
bool Md5(const std::string& bytes, uint8_t digest[16]) {
    HCRYPTPROV provider = 0;
    if (!CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT)) return false;
    qrt::ScopeExit releaseProvider([&] { CryptReleaseContext(provider, 0); });
    HCRYPTHASH hash = 0;
    if (!CryptCreateHash(provider, CALG_MD5, 0, 0, &hash)) return false;
    qrt::ScopeExit destroyHash([&] { CryptDestroyHash(hash); });
    if (!CryptHashData(hash, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()), 0))
        return false;
    DWORD length = 16;
    return CryptGetHashParam(hash, HP_HASHVAL, digest, &length, 0) && length == 16;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "formgen: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return Fail("usage: formgen DESCRIPTION DATA_FOLDER OUTPUT_FOLDER");
    const std::string dataFolder = argv[2];
    const std::string outFolder = argv[3];

    std::string text, error;
    if (!ReadWholeFile(argv[1], &text)) return Fail(std::string("cannot read ") + argv[1]);
    formgen::Description description;
    if (!formgen::ParseDescription(text, &description, &error)) return Fail(std::string(argv[1]) + ": " + error);

    formgen::WriterServices services;
    services.toGbk = ToGbk;
    services.readDataFile = [&](const std::string& file, std::vector<uint8_t>* bytes) {
        std::string content;
        if (!ReadWholeFile(dataFolder + "/" + file, &content)) return false;
        bytes->assign(content.begin(), content.end());
        return true;
    };
    formgen::KitServices kitServices;
    kitServices.readFile = ReadWholeFile;
    kitServices.toUtf16 = ToUtf16;
    kitServices.md5 = Md5;
    formgen::KitWriter kits(kitServices);
    services.buildKitData = [&](const std::string& file, std::vector<uint8_t>* bytes, std::string* why) {
        return kits.Build(dataFolder + "/" + file, bytes, why);
    };
    std::vector<uint8_t> layout;
    if (!formgen::WriteLayoutData(description, services, &layout, &error)) return Fail(std::string(argv[1]) + ": " + error);

    const std::string size = "// Generated by the layout generator.\n#pragma once\n#include <cstdint>\n"
                             "constexpr uint32_t kLayoutDataSize = " + std::to_string(layout.size()) + ";\n";
    const std::string table = formgen::HandlerTableSource(description);
    const std::string placement = "/* Generated by the layout generator. */\n"
                                  "    .section .rdata,\"dr\"\n"
                                  "    .balign 4\n"
                                  "    .globl _LayoutData\n"
                                  "_LayoutData:\n"
                                  "    .incbin \"" + outFolder + "/layout_data.bin\"\n";
    const struct {
        const char* name;
        const void* data;
        size_t size;
    } outputs[] = {
        {"layout_data.bin", layout.data(), layout.size()},
        {"layout_data_size.h", size.data(), size.size()},
        {"code_base.S", table.data(), table.size()},
        {"layout_data.S", placement.data(), placement.size()},
    };
    for (const auto& output : outputs) {
        const std::string path = outFolder + "/" + output.name;
        if (!WriteWholeFile(path, output.data, output.size)) return Fail("cannot write " + path + " in full");
    }
    return 0;
}
