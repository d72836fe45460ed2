#pragma once

namespace Engine
{

class Runtime;

// While one of these lives, components added to active objects wait for their Awake and OnEnable
// until the outermost one ends. Scene loads and template instantiation use it so that a builder
// (and the container, which injects between building and awakening) sees the whole hierarchy
// before any hook runs.
class DeferAwake
{
public:
    explicit DeferAwake(Runtime& runtime);
    DeferAwake(const DeferAwake&) = delete;
    DeferAwake& operator=(const DeferAwake&) = delete;
    ~DeferAwake();

private:
    Runtime& runtime_;
};

} // namespace Engine
