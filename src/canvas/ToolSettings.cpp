/*
 * Gives read-only access to the shared settings instance, creating it when absent.
 */
#include "canvas/ToolSettings.h"

#include "model/CLumevoraSettings.h"

const CLumevoraSettings& toolSettings()
{
    return CLumevoraSettings::instance ? *CLumevoraSettings::instance
                                       : *CLumevoraSettings::createInstance();
}
