// lantern: a real-time demo with its own synthesizer.
#include "demo/shell/demo_entry.h"

int main(int argc, char** argv) {
    lantern::EmptyTimeline timeline;
    return lantern::LanternMain(argc, argv, timeline);
}
