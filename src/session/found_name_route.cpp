/*
 * Turns a name's kind into two flags; only the one for bodies also depends on tonight's sky.
 */
#include "session/found_name_route.h"

namespace lumivex::session {

FoundNameRoute routeOfFound(data::NameKind kind, bool tonightIsOn)
{
    return FoundNameRoute{kind == data::NameKind::Constellation,
                          kind == data::NameKind::Body && !tonightIsOn};
}

}  // namespace lumivex::session
