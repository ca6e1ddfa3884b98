// SPDX-License-Identifier: MIT
// The descriptions of the commands that draw (DrawingCommands.h), in both programs.
#include "Commands.h"
#include "DrawingCommands.h"
#include "SegmentedImage.h"

namespace {

// Supplies the table entries through which a command dispatcher finds print and render, and keeps
// the process's one copy of its command line. The entries point at RunPrint and RunRender,
// declared in DrawingCommands.h; in dimen-cli these replace the process with dimen-cli-draw and
// pass this copy on. RememberCommandLine therefore has to run before either command. With nothing
// stored, the started program would get only its own path and none of the user's arguments.
std::vector<std::string> commandLine;

namespace print {
// The inner namespaces let both texts be called kHelp. The macro at the end is joined on as an
// adjacent string literal, so it must expand to one.
const char kHelp[] =
    "dimen-cli print FILE.msf -o PAGE.pdf [--pcf FILE.pcf] [--percent N]\n"
    "  Prints the page of a measurement file into a one-page PDF, as the Print\n"
    "  command does: the title, the image with its dimensions at the print\n"
    "  percentage, the body text, the footer and the time of printing. The screen\n"
    "  is taken as 96 pixels per logical inch.\n"
    "  -o PAGE.pdf       the PDF to write (replaced when it exists)\n"
    "  --pcf FILE.pcf    the page texts and fonts; unset, the view's stored settings\n"
    "  --percent N       the print percentage; unset, the stored one (100 by default)\n" DIMEN_RESOLUTION_HELP;
}  // namespace print

namespace render {
const char kHelp[] = "dimen-cli render FILE.msf OUT.png|OUT.jpg|OUT.tif|OUT.bmp [--objects]\n"
                     "                       [--scale-bar LENGTH|auto]\n"
                     "  Opens a measurement file as the window does and writes the image with its\n"
                     "  dimensions as one 24-bit picture of the image's own size, drawn at 1:1 with\n"
                     "  the colours, label font, unit and tangent choice of the settings store: the\n"
                     "  same picture as Export Image File. The format follows OUT's extension\n"
                     "  (also .tiff, .jpeg, .jpe, .dib), with the format's default options.\n"
                     "  --objects            also each object's outline points and its number (index + 1)\n"
                     "  --scale-bar LENGTH   a labelled scale bar at the bottom right: 50um, 0.5mm, 2cm,\n"
                     "                       1m (the image needs a resolution) or 200px; auto takes a\n"
                     "                       round length near a fifth of the image's width\n" DIMEN_RESOLUTION_HELP;
}  // namespace render

}  // namespace

// A const object at namespace scope is private to its source file unless declared extern first;
// the declaration in Commands.h is what makes this one linkable from elsewhere.
const CliCommand kPrintCommand{"print", "print the page of a measurement file into a PDF", print::kHelp, RunPrint};
const CliCommand kRenderCommand{"render", "write the image of a measurement file with its dimensions", render::kHelp,
                                RunRender};

// Copies the strings, program name included, so later changes to argv don't matter. The null
// pointer at argv[argc] is left out; whoever builds an argv from this adds its own.
void RememberCommandLine(int argc, char** argv) { commandLine.assign(argv, argv + argc); }
const std::vector<std::string>& RememberedCommandLine() { return commandLine; }
