// zymotica-examples DIR: makes the laboratories that come with the program
// into DIR (examples/ in the sources), each written whole or not at all.
// Status 0 when all were written, 1 when one could not be made or written,
// 2 for a usage error.

#include <iostream>
#include <string>

#include "documents/laboratory_document.h"
#include "experiments/example_laboratories.h"
#include "files/whole_file_writer.h"

int main(int argc, char** argv)
{
    const std::string folder = argc == 2 ? argv[1] : "";
    if (folder.empty() || folder[0] == '-') {
        std::cerr << "usage: zymotica-examples DIR\n"
                     "Makes the example laboratories into DIR, which must exist.\n";
        return 2;
    }
    int status = 0;
    for (const zym::ExampleLaboratory& example : zym::exampleLaboratories()) {
        const std::string path = folder + '/' + example.fileName;
        const auto lab = zym::makeExampleLaboratory(example);
        if (!lab) {
            std::cerr << "zymotica-examples: " << path << ": its experiments do not fit in a laboratory\n";
            status = 1;
            continue;
        }
        const zym::WholeFileWrite written = zym::writeWholeFile(path, zym::encodeLaboratory(*lab));
        if (!written.ok()) {
            std::cerr << "zymotica-examples: " << path << ": " << written.error.reason << '\n';
            status = 1;
        }
    }
    return status;
}
