/* A Windows program that runs, under Wine, the Linux program of its own name (pdftotext.exe runs
 * pdftotext) and hands back its output and exit code, so that the tests read the sheets they
 * write with poppler's and qpdf's tools, as on Linux.
 *
 * Wine starts a Linux program when CreateProcess is given one, but neither waits for it nor
 * connects its output: this one gives the program its arguments with Windows paths turned
 * into Linux paths, lets /bin/sh write the output and exit code to files, waits for them and
 * copies them to its own output. Built only for the tests of the cross build. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

typedef char*(CDECL* UnixName)(LPCWSTR);

static UnixName unixName;

/* text in UTF-8, allocated */
static char* utf8(const wchar_t* text)
{
    int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
    char* out = malloc((size_t)size);
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out, size, NULL, NULL);
    return out;
}

static int isWindowsPath(const wchar_t* a)
{
    return (wcslen(a) >= 3 && a[1] == L':' && (a[2] == L'\\' || a[2] == L'/')) || (a[0] == L'\\' && a[1] == L'\\');
}

/* the Linux path of a Windows one, else the text itself, in UTF-8 */
static char* linuxArgument(const wchar_t* a)
{
    if (isWindowsPath(a)) {
        char* name = unixName(a);
        if (name) {
            char* copy = _strdup(name);
            HeapFree(GetProcessHeap(), 0, name);
            return copy;
        }
    }
    return utf8(a);
}

/* appends text to the script, quoted for sh */
static void quoted(FILE* script, const char* text)
{
    fputc('\'', script);
    for (const char* c = text; *c; ++c) {
        if (*c == '\'')
            fputs("'\\''", script);
        else
            fputc(*c, script);
    }
    fputc('\'', script);
}

static int copyFile(const wchar_t* path, DWORD handle)
{
    FILE* in = _wfopen(path, L"rb");
    if (!in)
        return 0;
    HANDLE out = GetStdHandle(handle);
    char buffer[65536];
    size_t read;
    while ((read = fread(buffer, 1, sizeof buffer, in)) > 0) {
        DWORD written;
        WriteFile(out, buffer, (DWORD)read, &written, NULL);
    }
    fclose(in);
    return 1;
}

int wmain(int argc, wchar_t** argv)
{
    unixName = (UnixName)(void*)GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name");
    if (!unixName) {
        fputs("linux_tool: not running under Wine\n", stderr);
        return 127;
    }

    /* The tool's name: this program's, without folder and ".exe". */
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(NULL, self, MAX_PATH);
    wchar_t* tool = wcsrchr(self, L'\\') ? wcsrchr(self, L'\\') + 1 : self;
    wchar_t* dot = wcsrchr(tool, L'.');
    if (dot)
        *dot = 0;

    /* A folder of its own for the script and what it writes. */
    wchar_t temp[MAX_PATH], work[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    swprintf(work, MAX_PATH, L"%lslinux-tool-%lu-%lu", temp, GetCurrentProcessId(), GetTickCount());
    CreateDirectoryW(work, NULL);
    wchar_t scriptPath[MAX_PATH], outPath[MAX_PATH], errPath[MAX_PATH], codePath[MAX_PATH];
    swprintf(scriptPath, MAX_PATH, L"%ls\\run.sh", work);
    swprintf(outPath, MAX_PATH, L"%ls\\out", work);
    swprintf(errPath, MAX_PATH, L"%ls\\err", work);
    swprintf(codePath, MAX_PATH, L"%ls\\code", work);

    wchar_t cwd[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, cwd);
    FILE* script = _wfopen(scriptPath, L"wb");
    fputs("cd ", script);
    quoted(script, linuxArgument(cwd));
    fputs(" || exit 1\n", script);
    char* toolName = utf8(tool);
    quoted(script, toolName);
    for (int i = 1; i < argc; ++i) {
        fputc(' ', script);
        quoted(script, linuxArgument(argv[i]));
    }
    fputs(" >", script);
    quoted(script, linuxArgument(outPath));
    fputs(" 2>", script);
    quoted(script, linuxArgument(errPath));
    fputs("\necho $? >", script);
    quoted(script, linuxArgument(codePath));
    fputs(".part && mv ", script);
    quoted(script, linuxArgument(codePath));
    fputs(".part ", script);
    quoted(script, linuxArgument(codePath));
    fputc('\n', script);
    fclose(script);

    /* Z:\bin\sh is /bin/sh, which Wine starts as a Linux program. */
    wchar_t command[2 * MAX_PATH];
    char* scriptLinux = linuxArgument(scriptPath);
    wchar_t scriptWide[MAX_PATH];
    MultiByteToWideChar(CP_UTF8, 0, scriptLinux, -1, scriptWide, MAX_PATH);
    swprintf(command, 2 * MAX_PATH, L"sh \"%ls\"", scriptWide);
    STARTUPINFOW startup = { sizeof startup };
    PROCESS_INFORMATION process;
    if (!CreateProcessW(L"Z:\\bin\\sh", command, NULL, NULL, FALSE, CREATE_NO_WINDOW, NULL, NULL, &startup, &process)) {
        fprintf(stderr, "linux_tool: /bin/sh could not be started (%lu)\n", GetLastError());
        return 127;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    /* Wine does not wait for a Linux program: the exit code's file says when it is done. */
    int code = 127;
    for (int waited = 0; waited < 120000; waited += 10) {
        FILE* done = _wfopen(codePath, L"rb");
        if (done) {
            if (fscanf(done, "%d", &code) != 1)
                code = 127;
            fclose(done);
            break;
        }
        Sleep(10);
    }
    copyFile(outPath, STD_OUTPUT_HANDLE);
    copyFile(errPath, STD_ERROR_HANDLE);
    DeleteFileW(scriptPath);
    DeleteFileW(outPath);
    DeleteFileW(errPath);
    DeleteFileW(codePath);
    RemoveDirectoryW(work);
    return code;
}
