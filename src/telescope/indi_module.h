#pragma once

#include <QString>

#include "telescope/indi_bridge.h"

namespace lumivex::telescope {

// The INDI module's file: next to the program, unless useIndiModuleAt chose
// another (tests, whose programs live elsewhere).
QString indiModulePath();
void useIndiModuleAt(const QString& path);

// The module's entry, or why it could not be loaded (for the console).
struct IndiModule {
    MakeIndiBridgeEntry makeBridge = nullptr;
    QString problem;
};
IndiModule loadIndiModule();

}  // namespace lumivex::telescope
