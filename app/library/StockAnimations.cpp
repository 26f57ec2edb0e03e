#include "library/StockAnimations.h"

#include "animation/CAnimationSet.h"
#include "scene/CRotationAnimation.h"
#include "scene/CTranslationAnimation.h"
#include "library/CAnimationPreviewWnd.h"
#include "path/CBezierPath.h"
#include "paths/CPathsDialog.h"
#include "dialogs/CProgressDialog.h"
#include "program/ProgramGlobals.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// ---------------------------------------------------------------------------------
// Paths.

// A point of a path with its two handles given as offsets from the point.
struct PathPoint {
    CVector at;
    CVector previous; // towards the point before
    CVector next;     // towards the point after
};

// A Bezier path through the points, each handle as given; a point whose two handles are
// opposite is a curve point, any other a tangent point.
std::unique_ptr<CBezierPath> PathThrough(const std::string& name, const std::vector<PathPoint>& points, bool closed)
{
    auto path = std::make_unique<CBezierPath>();
    path->SetName(name);
    path->SetDisplayName(name);
    path->SetPathType(0);
    for (const PathPoint& p : points) {
        auto* point = new CBezierControlPoint;
        point->SetPoint(p.at.x, p.at.y, p.at.z);
        path->AddPointToList(point);
    }
    // Adding a point gives handles along the chords: the shape's own handles replace them.
    POSITION pos = path->GetBCPList()->GetHeadPosition();
    for (const PathPoint& p : points) {
        CBezierControlPoint* point = path->GetNextBCP(pos);
        CVector next = p.next;
        CVector previous = p.previous;
        const double nextLength = next.Length();
        const double previousLength = previous.Length();
        next.Normalize();
        previous.Normalize();
        const bool opposite = nextLength > 0.0 && previousLength > 0.0 && (next + previous).Length() < 1e-9;
        point->SetPointType(opposite ? CBezierControlPoint::curve : CBezierControlPoint::tangent);
        point->SetNextUnitVector(next);
        point->SetNextLength(nextLength);
        point->SetPrevUnitVector(previous);
        point->SetPrevLength(previousLength);
        point->ClearSelected();
    }
    if (closed)
        path->SetClosedPath();
    path->CalculateTotalLength();
    return path;
}

// A smooth path through samples of a curve: each point's handles follow the line
// through its neighbours (a third of the neighbours' distance each side), as a
// Catmull-Rom spline does; the ends of an open path look one neighbour ahead only.
std::unique_ptr<CBezierPath> SmoothPath(const std::string& name, const std::vector<CVector>& samples, bool closed)
{
    std::vector<PathPoint> points;
    const std::size_t n = samples.size();
    for (std::size_t i = 0; i < n; ++i) {
        const CVector before = (i > 0) ? samples[i - 1] : (closed ? samples[n - 1] : samples[i]);
        const CVector after = (i + 1 < n) ? samples[i + 1] : (closed ? samples[0] : samples[i]);
        const double span = (i > 0 && i + 1 < n) || closed ? 6.0 : 3.0;
        const CVector tangent = (after - before) * (1.0 / span);
        points.push_back({samples[i], tangent * -1.0, tangent});
    }
    return PathThrough(name, points, closed);
}

// Samples of a curve f on [0, 1]: count + 1 of them on an open curve, count on a closed
// one (whose end is its start).
std::vector<CVector> Samples(int count, bool closed, const std::function<CVector(double)>& f)
{
    std::vector<CVector> samples;
    const int last = closed ? count - 1 : count;
    for (int i = 0; i <= last; ++i)
        samples.push_back(f(double(i) / count));
    return samples;
}

// A ball's hops to the right, each lower and shorter than the one before, landing on
// the line y = 0: tangent points where it lands, curve points at the tops.
std::unique_ptr<CBezierPath> BouncePath()
{
    std::vector<PathPoint> points;
    double x = 0.0;
    double width = 0.5;
    double height = 0.6;
    const CVector none(0, 0, 0);
    for (int hop = 0; hop < 4; ++hop) {
        const double rise = height * 2.0 / 3.0;
        const double run = width / 6.0;
        // Leaving the ground steeply, over a top with level handles, back down steeply.
        const CVector up(run, rise, 0);
        if (hop == 0)
            points.push_back({CVector(x, 0, 0), none, up});
        else
            points.back().next = up;
        points.push_back({CVector(x + width / 2.0, height, 0), CVector(-width / 4.0, 0, 0), CVector(width / 4.0, 0, 0)});
        points.push_back({CVector(x + width, 0, 0), CVector(-run, rise, 0), none});
        x += width;
        width *= 0.7;
        height *= 0.5;
    }
    return PathThrough("Bounce", points, false);
}

} // namespace

std::vector<std::unique_ptr<CBezierPath>> MakeStockPaths()
{
    std::vector<std::unique_ptr<CBezierPath>> paths;
    const CVector none(0, 0, 0);
    // One unit long, rising at 45 degrees: a level line has no height for the path
    // preview to fit, and would show nothing there.
    const double d = std::sqrt(0.5);
    paths.push_back(PathThrough("Line", {{CVector(0, 0, 0), none, CVector(d / 3, d / 3, 0)},
                                         {CVector(d, d, 0), CVector(-d / 3, -d / 3, 0), none}},
                                false));
    // A half circle over the line from 0 to 1.
    const double k = 4.0 / 3.0 * (std::sqrt(2.0) - 1.0) * 0.5; // quarter-circle handle of radius 0.5
    paths.push_back(PathThrough("Arc", {{CVector(0, 0, 0), none, CVector(0, k, 0)},
                                        {CVector(0.5, 0.5, 0), CVector(-k, 0, 0), CVector(k, 0, 0)},
                                        {CVector(1, 0, 0), CVector(0, k, 0), none}},
                                false));
    // A closed circle of radius 0.5 through the origin, turning anticlockwise.
    paths.push_back(PathThrough("Circle", {{CVector(0, 0, 0), CVector(-k, 0, 0), CVector(k, 0, 0)},
                                           {CVector(0.5, 0.5, 0), CVector(0, -k, 0), CVector(0, k, 0)},
                                           {CVector(0, 1, 0), CVector(k, 0, 0), CVector(-k, 0, 0)},
                                           {CVector(-0.5, 0.5, 0), CVector(0, k, 0), CVector(0, -k, 0)}},
                                true));
    // Two lobes crossing at the origin.
    paths.push_back(SmoothPath("Figure Eight", Samples(16, true, [](double t) {
                                   return CVector(0.5 * std::sin(2 * kPi * t), 0.25 * std::sin(4 * kPi * t), 0);
                               }),
                               true));
    // Two turns widening from the origin.
    paths.push_back(SmoothPath("Spiral", Samples(24, false, [](double t) {
                                   const double r = 0.5 * t;
                                   return CVector(r * std::sin(4 * kPi * t), -r * std::cos(4 * kPi * t), 0);
                               }),
                               false));
    // Two waves along the line from 0 to 1.
    paths.push_back(SmoothPath("Wave", Samples(16, false, [](double t) {
                                   return CVector(t, 0.15 * std::sin(4 * kPi * t), 0);
                               }),
                               false));
    paths.push_back(BouncePath());
    // Along the line, back over itself round a loop at the top, and on to the end.
    paths.push_back(SmoothPath("Loop", Samples(20, false, [](double t) {
                                   const double a = 2 * kPi * t;
                                   return CVector(t + 0.25 * std::sin(a), 0.25 * (1 - std::cos(a)), 0);
                               }),
                               false));
    return paths;
}

namespace {

// ---------------------------------------------------------------------------------
// Animation sets.

// One animation of a stock set over the window [start, end] of the run.
struct StockMove {
    enum Kind { turn, travel } kind;
    double start;
    double end;
    // A turn: revolutions about the axis.
    double revolutions;
    CVector axis;
    // A travel: along the named stock path, scaled, backwards or not, and the path's
    // plane turned by degrees about the axis above.
    const char* path;
    double scale;
    bool reverse;
    double degrees;
};

StockMove Turn(double revolutions, const CVector& axis, double start = 0.0, double end = 1.0)
{
    return {StockMove::turn, start, end, revolutions, axis, nullptr, 1.0, false, 0.0};
}

// Along a path; `degrees` about `axis` turn the path's plane (its x axis is the
// direction of travel of a line).
StockMove Travel(const char* path, double scale, bool reverse, double degrees = 0.0, const CVector& axis = {0, 0, 1},
                 double start = 0.0, double end = 1.0)
{
    return {StockMove::travel, start, end, 0.0, axis, path, scale, reverse, degrees};
}

struct StockSetDefinition {
    const char* category;
    const char* name;
    std::vector<StockMove> moves;
    // How far the preview camera stands back beyond the framing of the sample text, and
    // the point of the motion it looks at, so that the whole motion shows in the preview.
    double previewDistance;
    CVector previewCentre{0, 0, 0};
};

const CVector kX(1, 0, 0);
const CVector kY(0, 1, 0);
const CVector kZ(0, 0, 1);

constexpr const char* kSpins = "Spins and Turns";
constexpr const char* kFlips = "Flips";
constexpr const char* kSwings = "Swings and Wobbles";
constexpr const char* kFlights = "Fly-Ins and Fly-Outs";
constexpr const char* kZooms = "Zooms";
constexpr const char* kLetters = "Letter Entries";

// The line, laid level, runs along x; turned by 90 degrees about y it runs along -z (away
// from the camera), by -90 degrees along +z (toward it); about z by 90 degrees it runs
// up, by 180 to the left.
std::vector<StockSetDefinition> Definitions()
{
    return {
        {kSpins, "Spin Left", {Turn(1, kY)}, 0},
        {kSpins, "Spin Right", {Turn(-1, kY)}, 0},
        {kSpins, "Double Spin", {Turn(2, kY)}, 0},
        {kSpins, "Half Turn", {Turn(0.5, kY)}, 0},
        {kSpins, "Roll Clockwise", {Turn(-1, kZ)}, 1},
        {kSpins, "Roll Anticlockwise", {Turn(1, kZ)}, 1},
        {kFlips, "Flip Forward", {Turn(1, kX)}, 0},
        {kFlips, "Flip Backward", {Turn(-1, kX)}, 0},
        {kFlips, "Double Flip", {Turn(2, kX)}, 0},
        {kFlips, "Corner Flip", {Turn(1, CVector(1, 1, 0))}, 0},
        {kSwings,
         "Swing",
         {Turn(0.1, kY, 0.0, 0.25), Turn(-0.2, kY, 0.25, 0.75), Turn(0.1, kY, 0.75, 1.0)},
         0},
        {kSwings,
         "Nod",
         {Turn(0.06, kX, 0.0, 0.25), Turn(-0.12, kX, 0.25, 0.5), Turn(0.12, kX, 0.5, 0.75), Turn(-0.06, kX, 0.75, 1.0)},
         0},
        {kSwings,
         "Rock",
         {Turn(0.05, kZ, 0.0, 0.25), Turn(-0.1, kZ, 0.25, 0.75), Turn(0.05, kZ, 0.75, 1.0)},
         1},
        {kSwings,
         "Wobble",
         {Turn(0.04, kZ, 0.0, 0.2), Turn(-0.07, kZ, 0.2, 0.4), Turn(0.05, kZ, 0.4, 0.6), Turn(-0.03, kZ, 0.6, 0.8),
          Turn(0.01, kZ, 0.8, 1.0)},
         1},
        {kSwings,
         "Shake",
         {Turn(0.03, kY, 0.0, 0.125), Turn(-0.06, kY, 0.125, 0.375), Turn(0.06, kY, 0.375, 0.625),
          Turn(-0.06, kY, 0.625, 0.875), Turn(0.03, kY, 0.875, 1.0)},
         0},
        {kFlights, "Fly In From Right", {Travel("Line", 4, true)}, 5, {2, 0, 0}},
        {kFlights, "Fly In From Left", {Travel("Line", 4, true, 180)}, 5, {-2, 0, 0}},
        {kFlights, "Drop In From Above", {Travel("Line", 3, true, 90)}, 4, {0, 1.5, 0}},
        {kFlights, "Fly Out To Right", {Travel("Line", 4, false)}, 5, {2, 0, 0}},
        {kFlights, "Fly Out To Left", {Travel("Line", 4, false, 180)}, 5, {-2, 0, 0}},
        {kFlights, "Fly Out Upward", {Travel("Line", 3, false, 90)}, 4, {0, 1.5, 0}},
        {kFlights, "Arc In From Left", {Travel("Arc", 3, true, 180, kY)}, 4, {-1.5, 0.75, 0}},
        {kFlights, "Circle Round", {Travel("Circle", 1.5, false)}, 2.5, {0, 0.75, 0}},
        {kFlights, "Figure Eight", {Travel("Figure Eight", 2, false)}, 2.5},
        {kFlights, "Spiral In", {Travel("Spiral", 3, true)}, 4},
        {kFlights, "Bounce In From Right", {Travel("Bounce", 3, true)}, 5, {1.9, 0.9, 0}},
        {kFlights, "Wave In From Left", {Travel("Wave", 4, true, 180)}, 5, {-2, 0, 0}},
        {kFlights, "Loop the Loop", {Travel("Loop", 3, false)}, 4.5, {1.5, 0.75, 0}},
        {kZooms, "Zoom In From Afar", {Travel("Line", 20, true, 90, kY)}, 1},
        {kZooms, "Zoom Away", {Travel("Line", 20, false, 90, kY)}, 1},
        {kZooms, "Rush Toward Camera", {Travel("Line", 2.5, false, -90, kY)}, 1},
        {kZooms, "Pull Back From Camera", {Travel("Line", 2.5, true, -90, kY)}, 1},
        {kZooms, "Spinning Zoom In", {Travel("Line", 20, true, 90, kY), Turn(2, kY)}, 1},
        {kLetters, "Letters Drop In", {Travel("Line", 2, true, 90)}, 2.5, {0, 1, 0}},
        {kLetters, "Letters Rise In", {Travel("Line", 2, true, -90)}, 2.5, {0, -1, 0}},
        {kLetters, "Letters Flip In", {Turn(1, kX, 0.0, 0.5)}, 0},
        {kLetters, "Letters Spin In", {Turn(1, kY, 0.0, 0.5)}, 0},
        {kLetters, "Letters Tumble In", {Travel("Line", 2, true, 90), Turn(-1, kX)}, 2.5, {0, 1, 0}},
        {kLetters, "Letters Zoom In", {Travel("Line", 10, true, 90, kY, 0.0, 0.5)}, 1},
    };
}

CAnimation* MakeMove(const StockMove& move, const std::vector<std::unique_ptr<CBezierPath>>& paths)
{
    CAnimation* animation = nullptr;
    if (move.kind == StockMove::turn) {
        auto* turn = new CRotationAnimation;
        turn->SetNumberOfRevolutions(move.revolutions);
        turn->SetRotationAxis(move.axis);
        animation = turn;
    } else {
        auto* travel = new CTranslationAnimation;
        for (const auto& path : paths)
            if (path->GetName() == move.path)
                travel->SetPath(path.get());
        travel->SetScale(CVector(move.scale, move.scale, move.scale));
        if (move.reverse)
            travel->SetReversePath();
        // The stock line rises at 45 degrees: it is laid level first, so that it runs
        // along x before the move's own turn.
        if (std::string(move.path) == "Line")
            travel->Rotate(-45.0, kZ);
        if (move.degrees != 0.0)
            travel->Rotate(move.degrees, move.axis);
        travel->CalculateBounds();
        animation = travel;
    }
    animation->SetStartTime(move.start);
    animation->SetEndTime(move.end);
    return animation;
}

} // namespace

std::vector<StockAnimationSet> MakeStockAnimationSets()
{
    const auto paths = MakeStockPaths();
    std::vector<StockAnimationSet> sets;
    // A preview window that is never shown frames the sample text as the gallery does.
    CAnimationPreviewWnd framing;
    for (const StockSetDefinition& definition : Definitions()) {
        auto set = std::make_unique<CAnimationSet>();
        for (const StockMove& move : definition.moves)
            set->AddAnimation(MakeMove(move, paths));
        set->SetName(definition.name);
        set->SetDisplayName(definition.name);
        if (framing.SetAnimationSet(set.get(), 0)) {
            CCameraObject& camera = framing.GetCamera();
            const CVector& centre = definition.previewCentre;
            camera.Translate(CVector(-centre.x, -centre.y, -definition.previewDistance));
            set->SetPreviewCameraTransform(camera.GetTransform());
        }
        sets.push_back({definition.category, std::move(set)});
    }
    return sets;
}

int GenerateStockMotionLibrary(CProgressDialog* dialog)
{
    const bool report = dialog && dialog->GetHandle();
    if (report) {
        dialog->SetText("Generating animation sets and paths");
        dialog->SetRange(0, 1);
        dialog->SetPos(0);
        dialog->ShowProgressNow();
    }
    auto paths = MakeStockPaths();
    auto sets = MakeStockAnimationSets();
    if (report)
        dialog->SetRange(0, static_cast<int>(paths.size() + sets.size()));
    int written = 0;
    int done = 0;
    std::error_code error;
    const auto keepOrWrite = [&](CNamedObject& item, const std::string& file) {
        if (!std::filesystem::exists(file, error) && item.SaveAs(file.c_str()))
            ++written;
        if (report) {
            dialog->SetPos(++done);
            dialog->ShowProgressNow();
        }
    };
    std::filesystem::create_directories(g_pathsFolder, error);
    for (auto& path : paths)
        keepOrWrite(*path, g_pathsFolder + "/" + CPathsDialog::PathFileName(path->GetName()));
    for (StockAnimationSet& stock : sets) {
        const std::string folder = g_animationsFolder + "/" + stock.category;
        std::filesystem::create_directories(folder, error);
        keepOrWrite(*stock.set, folder + "/" + stock.set->ValidFilenameFromName(' ') + ".kva");
    }
    return written;
}
