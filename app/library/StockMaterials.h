#pragma once
// The stock material library, written from the built-in colour groups by the start-up
// switches "/ga", "/gl" and so on, and the preview regeneration of "/rp". Both run
// before the main window exists and report through a progress dialog then; with a main
// window they report in its status bar.
#include <string>

class CCommandLineInfo;
class CNamedColorGroup;
class CProgressDialog;

// Writes the folder Materials/category with one material file for every second colour
// of the group (the first, the third, ...): "KV <short name> - 001" and so on. Reports
// nothing when a folder or file cannot be written.
void GenerateStockMaterialGroup(CNamedColorGroup* group, const std::string& category, const std::string& shortName,
                                CProgressDialog* dialog);

// One category each, from the colour group of the same index.
void GenerateGlossyMaterials(CProgressDialog* dialog);
void GenerateSemiGlossMaterials(CProgressDialog* dialog);
void GenerateFlatMaterials(CProgressDialog* dialog);
void GenerateSpecularMaterials(CProgressDialog* dialog);
void GenerateTransparentMaterials(CProgressDialog* dialog);
void GenerateRedMaterials(CProgressDialog* dialog);
void GenerateGreenMaterials(CProgressDialog* dialog);
void GenerateBlueMaterials(CProgressDialog* dialog);
void GenerateYellowMaterials(CProgressDialog* dialog);
void GenerateMagentaMaterials(CProgressDialog* dialog);
void GenerateCyanMaterials(CProgressDialog* dialog);
void GenerateGrayMaterials(CProgressDialog* dialog);
// All twelve, in that order.
void GenerateAllStockMaterials(CProgressDialog* dialog);

// Renders the preview of every material of the library again and rewrites its file
// (a material without a file only gets the new preview). Stops at the first file that
// cannot be written, with a message; later files keep their old contents.
void RegenerateMaterialPreviews();

// Whether the command line asks for "/rp" or one of the "/g" family, each a whole
// argument ("/g" followed by a letter that names no category writes nothing): such a
// start runs the job instead of the program's windows.
bool IsStockMaterialRun(const CCommandLineInfo& commandLine);
// Runs "/rp" or the "/g" family when the command line asks for them and answers whether
// it did (the program then ends). "/ga" writes the stock animation sets and paths too,
// "/gv" only those (files already there are kept).
bool RunStockMaterialSwitches(const CCommandLineInfo& commandLine);
