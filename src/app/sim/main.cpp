// wirefield-sim: the whole game, headless, driven by a script. See docs/RUNNER.md.
#include "app/sim/run_sim.h"

int main(int argc, char** argv) { return sim::RunSim(argc, argv); }
