// The composition root: parses the command line, builds the world and runs the frame loop.
#pragma once

namespace App {
int Main(int argc, char** argv);
}
