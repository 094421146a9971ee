/// Work, kept in the order of the steps that it belongs to.
#pragma once

#include <functional>
#include <map>

namespace kestrova {

using Work = std::function<void()>;

/// `Step` is one of the enumerations of steps.h.
template <typename Step>
class StepTable {
public:
    void Add(Step step, Work work) { rows_.emplace(step, std::move(work)); }

    /// `go_on` is asked before each piece of work.
    void RunAll(const std::function<bool()>& go_on) const { Run(rows_.begin(), rows_.end(), go_on); }
    void Run(Step step, const std::function<bool()>& go_on) const {
        Run(rows_.lower_bound(step), rows_.upper_bound(step), go_on);
    }

private:
    template <typename Iterator>
    static void Run(Iterator row, Iterator end, const std::function<bool()>& go_on) {
        for (; row != end && go_on(); ++row) row->second();
    }

    std::multimap<Step, Work> rows_;
};

}  // namespace kestrova
