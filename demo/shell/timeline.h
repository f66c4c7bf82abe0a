// What the frame loop plays each frame: the main project's timeline once the content
// exists, an empty one until then.
#pragma once

#include <cstdint>

namespace lantern {

class Timeline {
public:
    virtual ~Timeline() = default;
    // Draws the frame for `centiseconds`; false once the timeline's end event is reached.
    virtual bool RunFrame(uint32_t centiseconds) = 0;
};

class EmptyTimeline : public Timeline {
public:
    bool RunFrame(uint32_t) override { return true; }
};

} // namespace lantern
