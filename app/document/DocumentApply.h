#pragma once
// One "Apply Now" of a property bar, as the document runs it. The bar that shows the pages
// makes it; the document runs it: Apply writes the pages into what they edit (the
// selected text, the camera and scene, the animation or its parameters, the picture
// settings), then the document rebuilds what changed and ends the command with Keep or,
// when that work was stopped or failed, with Rollback. Apply takes its undo snapshots
// of what it changes as any edit of those objects does.
class DocumentApply {
public:
    DocumentApply() = default;
    DocumentApply(const DocumentApply&) = delete;
    DocumentApply& operator=(const DocumentApply&) = delete;
    virtual ~DocumentApply() = default;

    // Writes the pages into what they edit. False when the shown page refused a value
    // and nothing was written.
    virtual bool Apply() = 0;
    // What Apply wrote stays: the work that followed it ran to its end.
    virtual void Keep() {}
    // The work that followed Apply was stopped or failed: what Apply wrote goes back to
    // what it was and the pages show the edits as not applied. True when it went back;
    // false when the command has nothing to take back (or has ended already).
    virtual bool Rollback() { return false; }
    // Whether what Apply wrote changes the rendered picture.
    virtual bool ChangesPicture() const { return true; }
};
