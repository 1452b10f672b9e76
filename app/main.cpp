// tolpa: the game's executable.
#include "app/Application.h"

int main(int argc, char** argv) { return App::Main(argc, argv); }
