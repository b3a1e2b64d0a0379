#pragma once

#include <QString>

#include "info/description_transport.h"

namespace lumivex::info {

// The network module's file: next to the program, unless useNetworkModuleAt
// chose another (tests, whose programs live elsewhere).
QString networkModulePath();
void useNetworkModuleAt(const QString& path);

// The module's entry, or why it could not be loaded (for the console).
struct NetworkModule {
    MakeDescriptionTransportEntry makeTransport = nullptr;
    QString problem;
};
NetworkModule loadNetworkModule();

}  // namespace lumivex::info
