/*
 * Wraps the process environment as an EnvironmentLookup and offers a stricter reading that treats
 * empty as unset.
 */
#include "info/environment_lookup.h"

#include <QtGlobal>

namespace lumivex::info {

EnvironmentLookup processEnvironment()
{
    return [](const QString& name) -> std::optional<QString> {
        const QByteArray key = name.toLocal8Bit();
        // Checked separately, since qEnvironmentVariable alone returns an empty text for an unset
        // name too.
        if (!qEnvironmentVariableIsSet(key.constData()))
            return std::nullopt;
        return qEnvironmentVariable(key.constData());
    };
}

std::optional<QString> nonEmptyVariable(const EnvironmentLookup& env, const QString& name)
{
    std::optional<QString> value = env(name);
    if (!value || value->isEmpty())
        return std::nullopt;
    return value;
}

}  // namespace lumivex::info
