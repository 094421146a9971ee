/// The fixed tree of viewing groups, by which the operator hides and restores whole families of chart objects.
#pragma once

#include <QString>
#include <vector>

#include "presentation/object_class_flags.h"

namespace kestrova {

/// One object class of a group.
struct TMapViewGroupElement {
    int Code = 0;
    QString Name;
    ClassSwitch Value = ClassSwitch::kChartDefault;
    bool Changed = false;  ///< Since the tree was built; only such elements are written back.
};

/// A node of the tree: it holds either object classes or further groups.
struct TMapViewingGroup {
    /// In place of a group's code: the node that is asked.
    static constexpr int kThisGroup = -1;

    int Code = 0;  ///< The S-52 viewing group number.
    QString Name;
    QString Hint;
    std::vector<TMapViewGroupElement> Elements;
    std::vector<TMapViewingGroup> Children;

    void Clear();
    /// A group of classes is shown while any of them is; a group of groups only while all of them are.
    bool IsShown(int code = kThisGroup) const;
    /// Leaves every class below the node to the display category again.
    void Show(int code = kThisGroup);
    void Hide(int code = kThisGroup);
    /// Writes the changed elements into the set.
    void ApplyTo(TObjectClassFlags& flags) const;
    QString HintOf(int code) const;
};

/// Replaces the content of `root` with the whole tree, each class having its switch from `flags`.
void FillViewingGroupTree(const TObjectClassFlags& flags, TMapViewingGroup& root);

}  // namespace kestrova
