#pragma once
// The stock animation sets and paths a first start finds in the library: paths a user
// would reach for (line, arc, circle, figure eight, spiral, wave, bounce, loop) and
// animation sets in a few categories (spins and turns, flips, swings and wobbles, fly-ins
// and fly-outs along the stock paths, zooms toward and away from the camera, and entries
// made for dropping onto each letter of a text). They are built with the engine's own
// classes and written as the library's own files by the stock switches of the command
// line, beside the stock materials.
#include <memory>
#include <string>
#include <vector>

class CAnimationSet;
class CBezierPath;
class CProgressDialog;

// One stock set and the category folder it belongs in.
struct StockAnimationSet {
    std::string category;
    std::unique_ptr<CAnimationSet> set;
};

// The stock paths, named and display-named, in the plane z = 0 and starting at the
// origin; the caller owns them.
std::vector<std::unique_ptr<CBezierPath>> MakeStockPaths();

// The stock sets with their preview cameras, framed on the animation preview's sample
// text (its face must be installed for the camera to be framed; without it the set
// keeps the default camera).
std::vector<StockAnimationSet> MakeStockAnimationSets();

// Writes every stock path into the Paths folder and every stock set into its category
// folder of the Animations folder (folders made as needed). A file already there is
// kept, so a user's changes to a stock item survive another run. The number of files
// written.
int GenerateStockMotionLibrary(CProgressDialog* dialog);
