#pragma once

#include <memory>
#include <vector>

class FrontController;

/// The thirteen front controllers and the registry of named HTTP services, made once by each
/// edition's main class.
class FrontControllers
{
public:
    /// Makes them in their order; the caller holds them for the run.
    static std::vector<std::unique_ptr<FrontController>> makeAll();
};
