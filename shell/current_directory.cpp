/*
 * Joins the 0-based current drive number, as a letter, with the directory DOS reports for it,
 * which lacks the leading backslash.
 */
#include "shell/current_directory.h"

#include "platform/dos.h"

std::string CurrentDirectory() {
    std::string path;
    const char drive = static_cast<char>('A' + platform::CurrentDrive());
    platform::GetCurrentDirectory(0, path);
    return std::string(1, drive) + ":\\" + path;
}
