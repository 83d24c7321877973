/*
 * Finds a line in the data set of the open frmBPAporProfissional window and leaves that data set
 * standing on it, so the result shows there and not here. FormShow looks the window up by name,
 * and btnProcurarClick tries again if it was not open yet. A search walks forward from the first
 * line or from the line after the current one, as chkPrimeiro says. The data set's own position is
 * thus the state that carries over between searches.
 */
#include "ULocalizaBPAProf.h"

#include "ClassRegistry.h"
#include "UBPAporProfissional.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "ULinhasBPAProf.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmLocalizaBPAProf);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The input mask keeps its slashes in the text, so an untouched date reads "//" and isEmpty()
// alone would call it filled. Slashes and blanks are removed before the test.
bool semData(const QLineEdit* e)
{
    QString t = e->text();
    t.remove(QLatin1Char('/')).remove(QLatin1Char('_'));
    return t.trimmed().isEmpty();
}

} // namespace

TfrmLocalizaBPAProf::TfrmLocalizaBPAProf(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmLocalizaBPAProf"));
    setWindowTitle(S("Localizar"));
    FormStyle = fsNormal;
    setAttribute(Qt::WA_DeleteOnClose);
    edtPesqProc = componente<QLineEdit>(this, "edtPesqProc");
    edtPesqProc->setMaxLength(10);
    edtIdade = componente<QLineEdit>(this, "edtIdade");
    edtIdade->setMaxLength(3);
    edtData = componente<QLineEdit>(this, "edtData");
    edtData->setInputMask(S("99/99/9999;_"));
    chkPrimeiro = botao<QCheckBox>(this, "chkPrimeiro", S("Posicionar no primeiro"));
    chkPrimeiro->setChecked(true);
    btnProcurar = botao<QPushButton>(this, "btnProcurar", S("Procurar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));

    auto* grade = new QGridLayout;
    grade->addWidget(rotulo(S("Proced.:"), edtPesqProc, this), 0, 0);
    grade->addWidget(edtPesqProc, 0, 1);
    grade->addWidget(rotulo(S("Idade:"), edtIdade, this), 1, 0);
    grade->addWidget(edtIdade, 1, 1);
    grade->addWidget(rotulo(S("Data:"), edtData, this), 2, 0);
    grade->addWidget(edtData, 2, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(grade);
    principal->addWidget(chkPrimeiro);
    principal->addLayout(linhaDeBotoes({btnProcurar, btnFechar}));

    // textEdited fires only for the user's typing, so the setText below does not call this handler
    // again. setText moves the cursor to the end, hence the saved position.
    connect(edtPesqProc, &QLineEdit::textEdited, this, [this](const QString& t) {
        // The procedure code is kept in upper case.
        if (t != t.toUpper()) {
            const int cursor = edtPesqProc->cursorPosition();
            edtPesqProc->setText(t.toUpper());
            edtPesqProc->setCursorPosition(cursor);
        }
        edtPesqProcChange();
    });
    connect(btnProcurar, &QPushButton::clicked, this, &TfrmLocalizaBPAProf::btnProcurarClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmLocalizaBPAProf::btnFecharClick);
}

void TfrmLocalizaBPAProf::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PosicionaForm(S("frmLocalizaBPAProf"), 3, 0);
    m_janela = qobject_cast<TfrmBPAporProfissional*>(TFuncaoConfig::LocalizaForm(S("frmBPAporProfissional")));
    edtPesqProc->setFocus(Qt::OtherFocusReason);
}

// A changed procedure code starts a new search, so the next one begins at the first line again.
void TfrmLocalizaBPAProf::edtPesqProcChange() { chkPrimeiro->setChecked(true); }

void TfrmLocalizaBPAProf::btnProcurarClick()
{
    const QString proced = edtPesqProc->text().trimmed();
    const QString idade = edtIdade->text().trimmed();
    const bool comData = !semData(edtData);
    // A partly typed date is not empty and must pass this check; an empty one is simply no
    // criterion.
    if (comData && !TFuncaoGeral::DataValida(edtData->text()))
        return TFuncaoGeral::Mensagem(S("Data inválida"), edtData);
    if (proced.isEmpty() && idade.isEmpty() && !comData)
        return TFuncaoGeral::Mensagem(S("Nenhum parametro de pesquisa preenchido"));
    if (!m_janela) m_janela = qobject_cast<TfrmBPAporProfissional*>(TFuncaoConfig::LocalizaForm(S("frmBPAporProfissional")));
    if (!m_janela || !m_janela->cdsBPAProf->Active()) return TFuncaoGeral::Mensagem(S("Sem dados para procurar."));
    const QString data = comData ? edtData->text().trimmed() : QString();
    TClientDataSet* ds = m_janela->cdsBPAProf;
    if (chkPrimeiro->isChecked()) {
        ds->First();
        // Unticked as soon as a search has started at the top, so that pressing the button again
        // goes on to the next match.
        chkPrimeiro->setChecked(false);
    } else {
        // Steps off the current line first; otherwise the last match would be found again and
        // again.
        ds->Next();
    }
    // The filled criteria must all match and the empty ones are skipped. Returning from inside the
    // loop keeps the data set on the found line.
    for (; !ds->Eof() && !ds->IsEmpty(); ds->Next()) {
        if (!proced.isEmpty() && ds->FieldByName(S("PROCED"))->AsString().trimmed() != proced) continue;
        if (!idade.isEmpty() && ds->FieldByName(S("IDADE"))->AsString().trimmed() != idade) continue;
        if (comData && ds->FieldByName(S("DATA"))->AsDate().toString(S("dd/MM/yyyy")) != data) continue;
        btnProcurar->setToolTip(QString::number(ds->RecNo()));
        return;
    }
    TFuncaoGeral::Mensagem(S("Não Localizado"));
}

void TfrmLocalizaBPAProf::btnFecharClick() { close(); }
