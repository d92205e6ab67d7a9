/*
 * Upper-cases each program argument and turns on AutoMode or PcxOnly when the whole argument
 * matches; other arguments are ignored.
 */
#include "shell/options.h"

#include <string>

#include "platform/dos.h"
#include "textui/global_settings.h"
#include "textui/text_strings.h"

void ParseOptions() {
    for (std::string argument : platform::ProgramArguments()) {
        UpCaseString(argument);
        if (argument == "/AUTO") GlobalSettings.AutoMode = true;
        if (argument == "/PCXONLY") GlobalSettings.PcxOnly = true;
    }
}
