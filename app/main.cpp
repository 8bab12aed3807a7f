/*
 * Hands the command line to the runner and returns its exit status.
 */
#include "app/runner.h"

int main(int argc, char** argv) { return mg::app::RunMarigold(argc, argv); }
