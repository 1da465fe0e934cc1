#include "core/util/Singletons.h"

#include "core/CoreLogging.h"
#include "core/util/HookSlot.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<Singletons::ReleaseFunction> &registry()
{
    static std::vector<Singletons::ReleaseFunction> functions;
    return functions;
}

// A destructor may ask for another singleton and so make it again; past this many rounds the
// instances keep making each other and the rest is left to the end of the run.
constexpr int kMaxReleases = 1000;

} // namespace

namespace Singletons {

void track(ReleaseFunction release)
{
    std::vector<ReleaseFunction> &functions = registry();
    if (std::find(functions.begin(), functions.end(), release) == functions.end())
        functions.push_back(release);
}

void forget(ReleaseFunction release)
{
    std::vector<ReleaseFunction> &functions = registry();
    functions.erase(std::remove(functions.begin(), functions.end(), release), functions.end());
}

void releaseAll()
{
    std::vector<ReleaseFunction> &functions = registry();
    int released = 0;
    while (!functions.empty()) {
        if (++released > kMaxReleases) {
            qCWarning(lcSingletons) << "singletons keep making each other on release;" << functions.size() << "left";
            break;
        }
        const ReleaseFunction release = functions.back();
        release(); // forgets itself
        forget(release);
    }
    // After the instances: their destructors still reach the hooks (a timer stopped on the
    // installed scheduler, a hook taken out by its installer).
    HookSlotBase::resetAll();
}

int count()
{
    return static_cast<int>(registry().size());
}

} // namespace Singletons
