#!/usr/bin/env python3
"""Writes platform/win32/Win32Names.h: the Host names the upper layers and the Windows test
suites use, re-exported from mingw-w64's <windows.h>.

Win32's constants are macros there, so Host::WM_CLOSE would not survive the preprocessor: each
one is read into a constant of the type our own host gives it, the macro is undefined, and the
constant is declared again in Host. Declared functions and types are brought in with a using.
Names that are not plain re-exports (function-like macros, the project's own helpers,
adapters for our UTF-16 text type) are written by hand in Win32Host.h and listed in HANDWRITTEN.

Run it from the top of the repository after the upper layers start using a new Win32 name:
    python3 platform/win32/generate_names.py
"""
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
USERS = ["assets", "toolkit", "framework", "forms", "game", "tests/unit", "tests/common",
         "tests/windows", "tests/witness"]
CXX = "x86_64-w64-mingw32-g++-posix"
SYSTEM_HEADERS = ["windows.h", "windowsx.h", "commctrl.h", "mmsystem.h", "shlobj.h", "shellapi.h"]

# Written by hand in Win32Host.h.
HANDWRITTEN = {
    "RGB", "LOWORD", "HIWORD", "GET_X_LPARAM", "GET_Y_LPARAM", "MAKEINTRESOURCEW", "TOOLINFOW",
    "IDC_ARROW", "IDC_HAND", "IDC_WAIT", "IDI_APPLICATION", "HWND_TOPMOST",
    # adapters: our text is char16_t, Win32's wchar_t; LoadImageW gives a bitmap
    "CreateWindowExW", "SetWindowTextW", "GetWindowTextW", "ExtTextOutW", "GetTextExtentPoint32W",
    "MessageBoxW", "ShellExecuteW", "AppendMenuW", "SHGetFolderPathW", "CreateFontW", "LoadImageW", "PlaySoundW",
    "GetFileAttributesW", "CreateDirectoryW", "GetFileAttributesA", "CreateDirectoryA",
    "GetCurrentDirectoryA", "LONG", "BOOL", "LPCWSTR", "HRESULT", "HANDLE", "MAKELPARAM", "WNDCLASSW", "RegisterClassW",
    # the project's own
    "FileSystemPath", "ReadTextFile", "WriteTextFile", "MakeFileTime", "FileTimeValue",
    "FILETIME_UNITS_PER_MS", "InitDisplay", "ScaleNextMainWindow", "MainPresentation",
    "LastMainPresentation", "PackBitmap", "RegisterResources", "ResourceEntry", "ResourceType",
    "FindResource", "ToWCHAR", "Testing", "detail", "kToolInfoSize", "kInitCommonControlsSize",
    "kTrackMouseEventSize", "RawFile", "RegularFileReader", "MakeFolders", "ReadRawFile", "MonotonicMs", "DisplayName",
    "ReadSystemTextFile", "WriteSystemTextFile", "FolderLock", "HomeFolder", "CloseMainWindowOnTermination",
}


def used_names():
    names = set()
    pattern = re.compile(r"\bHost::([A-Za-z_][A-Za-z0-9_]*)")
    for folder in USERS:
        for dirpath, _, files in os.walk(os.path.join(ROOT, folder)):
            for f in files:
                if f.endswith((".cpp", ".h")):
                    with open(os.path.join(dirpath, f), encoding="utf-8", errors="replace") as src:
                        names.update(pattern.findall(src.read()))
    # toolkit/Drawing.cpp names a few without the prefix, under "using namespace Host".
    names.update({"TRANSPARENT", "OPAQUE"})
    return sorted(names - HANDWRITTEN)


def linux_types():
    types = {}
    pattern = re.compile(r"^\s*constexpr\s+([A-Za-z_:0-9]+)\s+([A-Za-z_][A-Za-z0-9_]*)\s*=", re.M)
    for dirpath, _, files in os.walk(os.path.join(ROOT, "platform")):
        if "win32" in dirpath:
            continue
        for f in files:
            if f.endswith(".h"):
                with open(os.path.join(dirpath, f), encoding="utf-8") as src:
                    for t, n in pattern.findall(src.read()):
                        types.setdefault(n, t)
    return types


def mingw_macros():
    source = "".join(f"#include <{h}>\n" for h in SYSTEM_HEADERS)
    out = subprocess.run([CXX, "-std=c++20", "-DNOMINMAX", "-D_WIN32_WINNT=0x0A00", "-dM", "-E", "-x", "c++", "-"],
                         input=source, capture_output=True, text=True, check=True).stdout
    return {m.group(1) for m in re.finditer(r"^#define ([A-Za-z_][A-Za-z0-9_]*)[ \n]", out, re.M)}


def main():
    names = used_names()
    types = linux_types()
    macros = mingw_macros()
    constants = [n for n in names if n in macros]
    declared = [n for n in names if n not in macros]
    untyped = [n for n in constants if n not in types]
    if untyped:
        sys.exit("no host type for: " + " ".join(untyped) + " (add them to HANDWRITTEN)")
    lines = ["// Written by platform/win32/generate_names.py; do not edit.",
             "// Win32's constants as Host constants of our host's types, its declarations re-exported.",
             "#pragma once", "", "namespace Host::win32_macro {"]
    lines += [f"constexpr auto {n}_v = {n};" for n in constants]
    lines += ["}  // namespace Host::win32_macro", ""]
    lines += [f"#undef {n}" for n in constants]
    lines += ["", "namespace Host {", ""]
    lines += [f"constexpr {types[n]} {n} = static_cast<{types[n]}>(win32_macro::{n}_v);" for n in constants]
    lines += [""]
    lines += [f"using ::{n};" for n in declared]
    lines += ["", "}  // namespace Host", ""]
    with open(os.path.join(ROOT, "platform/win32/Win32Names.h"), "w", encoding="utf-8") as out:
        out.write("\n".join(lines))
    print(f"{len(constants)} constants, {len(declared)} declarations")


main()
