// configgen <sample Config folder> <output folder> [records]: writes a large Config generated from the
// sample's shapes (default 3000 records per large document).

#include "tools/configgen/ConfigGenerator.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4)
    {
        std::cerr << "usage: configgen <sample Config folder> <output folder> [records]\n";
        return 2;
    }
    try
    {
        const int records = argc == 4 ? std::stoi(argv[3]) : 3000;
        if (records < 1)
        {
            std::cerr << "records must be at least 1\n";
            return 2;
        }
        const auto documents = Server::Tools::ConfigGenerator::Generate(argv[1], records);
        Server::Tools::ConfigGenerator::Write(documents, argv[2]);
        std::cout << "wrote " << documents.size() << " documents to " << argv[2] << "\n";
    }
    catch (const std::exception& failure)
    {
        std::cerr << "configgen: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
