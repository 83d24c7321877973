// Every window the main menu opens, as the clerk meets it: a word with
// letters, digits and accents typed key by key (through every key filter of
// the window and of the base form) into each free text field stays there as
// typed, reaches the record, and a register window's Gravar stores it (where
// the save asks for nothing else: the others are told in the output).
//
// A free text field: an edit bound to a text (CHAR/VARCHAR) column of the
// window's data, that the clerk can reach and change, with no mask and no
// rule of its own for what it takes (a validator), and no digits-only rule
// (the few listed below).
#include "JanelasDoMenu.h"

#include "DataBinding.h"
#include "DataSet.h"
#include "Digita.h"
#include "UValidadorMaiusculas.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>

#include <iostream>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

const QString kTexto = S("Ação 12 Çé");

// Text fields whose window gives them a rule of their own for the keys they
// take, "window class.field": a code or number kept in a text column takes
// digits alone, a patient's name unaccented letters and spaces.
const QSet<QString> kRegraPropria = {
    S("TfrmConfigSistema.DBEdit1a"),           // class mask of the materials: digits and points
    S("TfrmConfigSistema.DBEdit1b"),           // mask of the storage places: digits and points
    S("TfrmPaciente.dbedtNome"),               // names: unaccented letters and spaces
    S("TfrmPaciente.dbedtMae"),
    S("TfrmCadPac_Simpl.dbedtCEP"),            // CEP: eight digits
    S("TFrmCadastroCBO.dbedtCodigo"),          // occupation code: six digits
    S("TfrmProfissionalForaMunicipio.dbedtCRM"),   // council number: digits
    S("TfrmCadUPS.dbedtCodCNES"),              // the unit's codes and numbers: digits
    S("TfrmCadUPS.dbedtCodSIA"),
    S("TfrmCadUPS.dbedtFone"),
    S("TfrmCadUPS.dbedtFax"),
    S("TfrmCadUPS.dbedtBco"),
};

// Free text fields typed in upper case: they show and keep the text upper-cased.
const QSet<QString> kMaiusculas = {
    S("TfrmTriagem.dbedtAcompanhante"),        // the companion's name
};

class TextoLivreTest : public JanelasDoMenuTest {};

struct TCampo {
    QPointer<QLineEdit> edit;
    TFieldDataLink* link = nullptr;
    QString esperado;
};

QString nomeDoCampo(const QWidget* janela, const QLineEdit* e)
{
    return QString::fromLatin1(janela->metaObject()->className()) + QLatin1Char('.') + e->objectName();
}

// Brings the pages that hold the edit (tabs, stacked pages) to the front.
void revela(QWidget* janela, QWidget* e)
{
    for (QWidget* p = e; p && p != janela; p = p->parentWidget())
        if (auto* pilha = qobject_cast<QStackedWidget*>(p->parentWidget())) pilha->setCurrentWidget(p);
    QCoreApplication::processEvents();
}

// The free text fields of a window, with what each must show once typed.
QList<TCampo> camposLivres(QWidget* janela)
{
    QList<TCampo> campos;
    for (QLineEdit* e : janela->findChildren<QLineEdit*>()) {
        if (qobject_cast<QComboBox*>(e->parentWidget()) || qobject_cast<QAbstractSpinBox*>(e->parentWidget())) continue;
        TFieldDataLink* link = DataBinding::linkOf(e);
        const TField* f = link ? link->Field() : nullptr;
        if (!f || (f->DataType != DbType::Varchar && f->DataType != DbType::Char)) continue;
        if (!f->EditMask.isEmpty() || !e->inputMask().isEmpty()) continue;
        bool maiusculas = false;
        if (const QValidator* v = e->validator()) {
            const auto* m = dynamic_cast<const TValidadorMaiusculas*>(v);
            if (!m || m->anterior()) continue;
            maiusculas = true;
        }
        if (kRegraPropria.contains(nomeDoCampo(janela, e))) continue;
        maiusculas = maiusculas || kMaiusculas.contains(nomeDoCampo(janela, e));
        if (!link->CanModify() || e->isReadOnly() || !e->isEnabled() || !(e->focusPolicy() & Qt::TabFocus)) continue;
        QString esperado = maiusculas ? kTexto.toUpper() : kTexto;
        if (e->maxLength() < esperado.size()) esperado.truncate(e->maxLength());
        campos.append({e, link, esperado});
    }
    return campos;
}

// Types the text key by key into the edit, as the clerk does after entering it.
void digita(QWidget* janela, QLineEdit* e)
{
    revela(janela, e);
    e->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    e->selectAll();
    try {
        Digita(e, kTexto);
    } catch (...) {
    }
    QCoreApplication::processEvents();
}

// A register window: its save button stores the record on screen.
bool ehCadastro(const QWidget* janela)
{
    return janela->inherits("TfrmBase_Cad") || janela->windowTitle().startsWith(S("Cadastro"));
}

} // namespace

TEST_F(TextoLivreTest, FreeTextFieldsOfTheMenuWindowsTakeLettersDigitsAndAccents)
{
    QStringList faltas;                  // "window.field: what was found"
    QStringList soNoCampo;               // register windows whose save did not go through
    QMap<QString, int> gravados;         // fields read back from the database, by window
    int digitados = 0;
    const QStringList abertas = PercorreJanelasDoMenu([&](const QString& hint, QPointer<QWidget>& w) {
        const QList<TCampo> campos = camposLivres(w);
        QList<TCampo> aceitos;
        for (const TCampo& c : campos) {
            if (!w || !c.edit) break;
            revela(w, c.edit);
            if (!c.edit->isVisibleTo(w) || c.edit->isReadOnly() || !c.edit->isEnabled()) continue;
            digita(w, c.edit);
            if (!w || !c.edit) break;
            ++digitados;
            const QString nome = hint + QLatin1Char(' ') + nomeDoCampo(w, c.edit);
            const QString mostrado = c.edit->text();
            const QString registro = c.link->Read().toString();
            if (mostrado != c.esperado) faltas << nome + S(": mostra \"") + mostrado + QLatin1Char('"');
            else if (registro != c.esperado) faltas << nome + S(": o registro tem \"") + registro + QLatin1Char('"');
            else aceitos << c;
        }
        if (!w || aceitos.isEmpty() || !ehCadastro(w)) return;
        auto* gravar = w->findChild<QPushButton*>(S("btnGravar"));
        if (!gravar || !gravar->isVisibleTo(w) || !gravar->isEnabled()) return;
        const QString classe = QString::fromLatin1(w->metaObject()->className());
        dialogs->clear();
        try {
            gravar->click();
        } catch (...) {
        }
        QCoreApplication::processEvents();
        if (!w) return;
        // The text is looked for in its column: the database is new, so a row
        // holding it is the row just stored. A table of which one field was
        // stored must hold every field typed into it.
        QMap<QString, QStringList> achados, faltando;   // by table: the fields found and missing
        for (const TCampo& c : std::as_const(aceitos)) {
            const TField* f = c.link->Field();
            if (!f || f->Origin.isEmpty() || f->OriginTable.isEmpty() || !f->InUpdate) continue;
            const QVariant n = db.selectValue(S("SELECT COUNT(*) FROM ") + f->OriginTable + S(" WHERE ") + f->Origin + S(" = ?"),
                                              {c.esperado});
            (n.toInt() > 0 ? achados : faltando)[f->OriginTable] << c.edit->objectName();
        }
        int lidos = 0;
        for (auto it = achados.cbegin(); it != achados.cend(); ++it) {
            lidos += int(it->size());
            for (const QString& campo : faltando.value(it.key()))
                faltas << hint + QLatin1Char(' ') + classe + QLatin1Char('.') + campo + S(": não gravado com os outros campos de ")
                        + it.key();
        }
        const bool salvo = lidos > 0;
        if (!salvo) soNoCampo << classe + S(" (") + (dialogs->shown.isEmpty() ? S("não gravou") : dialogs->lastText().section(QLatin1Char('\n'), 0, 0)) + S(")");
        if (lidos) gravados[classe] = lidos;
    });
    std::cout << abertas.size() << " janelas abertas; " << digitados << " campos de texto digitados; "
              << gravados.size() << " cadastros gravados e lidos do banco: " << gravados.keys().join(S(", ")).toStdString() << "\n"
              << "Conferidos só no campo (a gravação pede outros dados): " << soNoCampo.join(S("; ")).toStdString() << "\n"
              << std::flush;
    EXPECT_GT(abertas.size(), 60);
    EXPECT_GT(digitados, 100);
    // The municipality record is among those stored and read back.
    EXPECT_GE(gravados.value(S("TfrmPrefeitura")), 6) << gravados.keys().join(S(", ")).toStdString();
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(S("\n")).toStdString();
}
