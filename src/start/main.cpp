#include "app/application.h"
#include "start/startup.h"

int main(int argc, char **argv)
{
    qm::Application app(argc, argv);
    return qm::runProgram();
}
