/*
 * Joins designation, object type and nickname with single spaces, skipping an empty column
 * together with its space.
 */
#include "charts/marker_name.h"

namespace lumivex::charts {

std::string deepSkyMarkerName(const data::DeepSkyRecord& record)
{
    std::string name(record[data::DeepSkyRecord::Designation]);
    for (const int column : {data::DeepSkyRecord::ObjectType, data::DeepSkyRecord::Nickname}) {
        if (!record[column].empty())
            name.append(" ").append(record[column]);
    }
    return name;
}

}  // namespace lumivex::charts
