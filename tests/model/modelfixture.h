#pragma once

#include "corefixture.h"

#include "i18n/languagesengine.h"
#include "model/task.h"
#include "model/tasks.h"
#include "storage/config.h"
#include "ui/core.h"
#include "views/outline.h"
#include "views/outlinemodel.h"

namespace OrvTest {

// A core with modules, English texts and helpers to build an outline the way the program
// does: the item first, then its node.
class TModelFixture : public TCoreFixture {
public:
    explicit TModelFixture(bool UseQuickAdd = false) {
        Core->GetLngEngine()->SetActiveLanguage(lnEnglish);
        Core->GetConfig()->UseQuickAdd = UseQuickAdd;
        Core->ApplySettings();
    }
    TTasks* Tasks() const { return Core->GetTasks(); }
    TOutline* Outline() const { return Core->GetOutline(); }
    TOutlineModel* Model() const { return Core->GetOutline()->GetModel(); }

    TTask* Add(TTask* Parent, const QString& Name = QString()) {
        TTask* t = Tasks()->AddTask(Parent);
        if (!Name.isEmpty())
            t->SetName(Name);
        return t;
    }
    // A blank data file: the root, then the Inbox by the quick-add flag.
    TTask* Blank() {
        Tasks()->Clear();
        TTask* root = Add(nullptr);
        EXPECT_OK(Tasks()->AdjustInbox());
        return root;
    }
};

} // namespace OrvTest
