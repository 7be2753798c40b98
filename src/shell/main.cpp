/*
 * Hands the command line to runLumevora and returns its result.
 */
#include "StartUp.h"

int main(int argc, char** argv)
{
    return runLumevora(argc, argv);
}
