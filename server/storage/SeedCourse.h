#pragma once

#include <QString>

namespace ozo::server {

/// A course of the seed; class sessions name it by its code.
struct SeedCourse
{
    QString code;
    QString name;
};

} // namespace ozo::server
