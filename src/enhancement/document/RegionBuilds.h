// The region pictures being made of a document's photo on threads of their own: the photo is
// neither replaced nor written into while one of them still reads it.
#pragma once

#include <memory>

namespace enhancement {

class RegionBuilds {
public:
    RegionBuilds();

    // One picture being made: held (and copied) by its job, it counts as running until the last
    // copy is released, on whatever thread.
    using Running = std::shared_ptr<void>;
    Running started();
    // Returns once no picture is being made.
    void waitForAll() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace enhancement
