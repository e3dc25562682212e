#pragma once

#include "corefixture.h"

#include "i18n/languagesengine.h"
#include "model/contexts.h"
#include "model/subcontexts.h"
#include "model/task.h"
#include "model/tasks.h"
#include "storage/config.h"
#include "ui/core.h"
#include "views/listviews.h"
#include "views/outline.h"
#include "views/todoview.h"
#include "widgets/listviewbinding.h"
#include "widgets/markupcombobox.h"
#include "widgets/markuptreelist.h"
#include "widgets/projectsfilterbinding.h"
#include "widgets/todooptionsbinding.h"

#include <QCheckBox>
#include <QStringList>
#include <memory>

namespace OrvTest {

// A core with English texts and an outline built the way the program builds it (the item,
// then its node). With Bind, the six list views drive real lists, the To do options its
// context box and check box, the Projects filter its filter box, as the main window binds
// them.
class TListFixture : public TCoreFixture {
public:
    explicit TListFixture(bool Bind = true) {
        Core->GetLngEngine()->SetActiveLanguage(lnEnglish);
        Core->GetConfig()->UseQuickAdd = false;
        Core->ApplySettings();
        Core->GetContexts()->ApplyLanguage();
        Root = Add(nullptr, QStringLiteral("Root"), ttArea);
        Root->SetImportance(100);
        if (!Bind)
            return;
        for (auto& list : Lists) {
            list = std::make_unique<TMarkupTreeList>();
            list->resize(700, 300);
        }
        Lists[0]->setObjectName(QStringLiteral("tlToDo"));
        ContextBox = std::make_unique<TMarkupComboBox>();
        SubContexts = std::make_unique<QCheckBox>();
        FilterBox = std::make_unique<TMarkupComboBox>();
        for (int v = 0; v < 6; ++v)
            Bindings[v] =
                std::make_unique<TListViewBinding>(Core->ListViews().at(size_t(v)), Lists[v].get());
        ToDoOptions =
            std::make_unique<TToDoOptionsBinding>(ToDo(), ContextBox.get(), SubContexts.get());
        ProjectsFilter = std::make_unique<TProjectsFilterBinding>(Projects(), FilterBox.get());
        ToDo()->RefreshContexts();
    }

    TTasks* Tasks() const { return Core->GetTasks(); }
    TContexts* Contexts() const { return Core->GetContexts(); }
    TTodoView* ToDo() const { return Core->GetToDo(); }
    TProjectsView* Projects() const { return Core->GetProjectsView(); }
    TGoalsView* Goals() const { return Core->GetGoalsView(); }
    TIdeasView* Ideas() const { return Core->GetIdeasView(); }
    TDoneView* Done() const { return Core->GetDoneView(); }
    TTagsView* Tags() const { return Core->GetTagsView(); }
    TMarkupTreeList* List(int View) const { return Lists[size_t(View)].get(); }
    TListViewBinding* Binding(int View) const { return Bindings[size_t(View)].get(); }

    // A new item under Parent with the given name and type; its rows are not refreshed yet.
    TTask* Add(TTask* Parent, const QString& Name, TTaskType Type = ttTask) {
        TTask* t = Tasks()->AddTask(Parent);
        t->SetName(Name);
        t->SetTaskType(Type);
        return t;
    }
    // A task that is actionable at once: done once, Active, in the Anywhere context.
    TTask* AddTask(TTask* Parent, const QString& Name, int Importance = 100) {
        TTask* t = Add(Parent, Name, ttTask);
        t->SetImportance(Importance);
        t->RefreshNodes();
        return t;
    }
    TOrvContext* AddContext(const QString& Name, TContextType Type = ctPlace) {
        TOrvContext* c = Contexts()->AddContext();
        c->SetName(Name);
        c->SetType(Type);
        return c;
    }

    // The main cells of a list's rows, top to bottom.
    static QStringList MainCells(TMarkupTreeList* List, int Column = 2) {
        QStringList cells;
        TMarkupListModel* model = List->GetModel();
        for (int r = 0; r < model->rowCount(); ++r)
            cells << model->index(r, Column).data().toString();
        return cells;
    }
    // The items of a list's rows, top to bottom, by name.
    static QStringList Names(TMarkupTreeList* List) { return Names(List->GetModel()); }
    static QStringList Names(const TMarkupListModel* model) {
        QStringList names;
        for (int r = 0; r < model->rowCount(); ++r)
            names << static_cast<TTask*>(model->RowAt(r)->GetData())->GetName();
        return names;
    }

    TTask* Root = nullptr;
    std::unique_ptr<TMarkupTreeList> Lists[6];
    std::unique_ptr<TMarkupComboBox> ContextBox;
    std::unique_ptr<QCheckBox> SubContexts;
    std::unique_ptr<TMarkupComboBox> FilterBox;
    // After the controls: the bindings let go of them first.
    std::unique_ptr<TListViewBinding> Bindings[6];
    std::unique_ptr<TToDoOptionsBinding> ToDoOptions;
    std::unique_ptr<TProjectsFilterBinding> ProjectsFilter;
};

} // namespace OrvTest
