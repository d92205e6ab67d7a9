#include "textui/global_settings.h"

GlobalSettingsRecord GlobalSettings;
