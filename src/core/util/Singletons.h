#pragma once

/// The registry of every instance made through AreaSingleton: each one joins it when it is adopted
/// (the start of its constructor, or the end for a class that does not call adopt), and
/// releaseAll() takes them down newest first: an area goes before the model above it.
namespace Singletons {

using ReleaseFunction = void (*)();

/// Called by AreaSingleton when it adopts an instance; a class joins at most once at a time.
void track(ReleaseFunction release);
/// Called by AreaSingleton when an instance is released on its own.
void forget(ReleaseFunction release);
/// Releases every tracked instance in reverse order of creation, then puts every hook slot back
/// to its first value (HookSlotBase::resetAll()). For a test's cleanup(), so test functions do not
/// see each other's state; what a destructor makes again is released as well.
void releaseAll();
/// How many instances are tracked now.
int count();

} // namespace Singletons
