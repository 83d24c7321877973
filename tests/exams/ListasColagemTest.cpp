// The code lists of the exam reports: a paste keeps what typing would take
// (digits, commas and hyphens), in every report that has them.
#include "ExamesFixture.h"

#include "URelAgendaLocalExame.h"
#include "URelEsperaExame.h"
#include "URelExameAgendado.h"
#include "URelExamesGrupo.h"
#include "URelTipoExame.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Pastes the same mixed text into the code lists of six report windows and expects the same
// filtered result in each. A Janela carries a window together with pointers to its lists, so one
// loop can handle windows of unrelated types. The pointers refer to edits of the window in form
// and are valid only while it lives.
struct Janela {
    std::unique_ptr<QWidget> form;
    std::vector<QLineEdit*> listas;
};

// Hides the window type T behind QWidget; the callback picks the edits while the concrete type is
// still known.
template <class T>
Janela janela(std::function<std::vector<QLineEdit*>(T&)> listas)
{
    auto* f = new T;
    // Braced initialisers run from left to right, so the window already has an owner when listas
    // is called.
    return Janela{std::unique_ptr<QWidget>(f), listas(*f)};
}

} // namespace

TEST_F(ExamesTest, APasteIntoAnExamReportListKeepsWhatTypingWould)
{
    // The table holds factories instead of windows, so a window is built only when its turn comes
    // and is gone before the next one.
    const std::pair<const char*, std::function<Janela()>> casos[] = {
        {"exames agendados",
         [] { return janela<Tfrm_relatorio_exame>([](auto& f) { return std::vector<QLineEdit*>{f.edtUnidade, f.edtExame, f.edtLocal}; }); }},
        {"tipos", [] { return janela<Tfrm_relatorio_tipo>([](auto& f) { return std::vector<QLineEdit*>{f.edt_Exame, f.edt_local}; }); }},
        {"locais",
         [] { return janela<TfrmRel_LocalExame>([](auto& f) { return std::vector<QLineEdit*>{f.edt_local, f.edt_cidade, f.edt_bairro}; }); }},
        {"agenda por local",
         [] { return janela<Tfrm_relatorio_agenda_ex>([](auto& f) { return std::vector<QLineEdit*>{f.edt_tipo, f.edt_local}; }); }},
        {"grupos",
         [] { return janela<TfrmRelExamesGrupo>([](auto& f) { return std::vector<QLineEdit*>{f.edtUnidade, f.edtLocal, f.edtGrupo}; }); }},
        {"espera",
         [] { return janela<Tfrm_relatorio_espera_ex>([](auto& f) { return std::vector<QLineEdit*>{f.edt_unidade, f.edt_tipo, f.edt_local}; }); }},
    };
    for (const auto& [nome, cria] : casos) {
        SCOPED_TRACE(nome);
        Janela j = cria();
        j.form->show();
        for (QLineEdit* e : j.listas) {
            SCOPED_TRACE(e->objectName().toStdString());
            // A disabled edit cannot take the focus, so the list is enabled before the paste.
            e->setEnabled(true);
            e->clear();
            e->setFocus();
            // Of "100) OR (1=1" the digits 100, 1 and 1 remain; brackets, spaces, letters and the
            // equals sign are dropped, giving 10011.
            QApplication::clipboard()->setText(QStringLiteral("100) OR (1=1"));
            e->paste();
            EXPECT_EQ(e->text(), QStringLiteral("10011"));
        }
        j.form->close();
    }
}
