#pragma once

#include <QString>

namespace ozo::server {

/// The institution the seed's users belong to.
struct SeedInstitution
{
    double id = 0;
    QString name;
};

} // namespace ozo::server
