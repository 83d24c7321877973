// The tab "Atestados": the treatment and the attendance (home rest)
// certificates composed from the patient and printed through the report
// generator; the window's "&Imprimir" prints the consultation's document.
// The texts are stored by the consultation's save.
#include "UConsultaMedica.h"
#include "UConsultaMedicaInterno.h"

#include "ReportGenerator.h"
#include "UExtenso.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralUtil.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>

using namespace consulta_interno;

namespace {

// The button is the menu's parent, so the menu is destroyed together with it.
QMenu* popup(QPushButton* botao, const char* nome)
{
    auto* m = new QMenu(botao);
    m->setObjectName(QLatin1String(nome));
    return m;
}

} // namespace

// Builds the tab and connects the print menus of the whole window. btnImprimeReqExame,
// btnImprRec_Simpl and btnImprRec_Contr, with the two prescription menus, must already exist: the
// first becomes the parent of a menu here and all of them are used in the connections below.
void TfrmConsultaMedica::montaAtestados()
{
    tbshtAtestados = componente<QWidget>(this, "tbshtAtestados");
    QWidget* p = tbshtAtestados;
    auto* grpTrat = componente<QGroupBox>(p, "grpTratamento");
    grpTrat->setTitle(QStringLiteral("Tratamento"));
    edtAtestDoenca = componente<QLineEdit>(grpTrat, "edtAtestDoenca");
    memAteTratam = memo(grpTrat, "memAteTratam");
    memAteTratam->setAccessibleName(QStringLiteral("Texto do atestado de tratamento"));
    btnMontaTrat = botao<QPushButton>(grpTrat, "btnMontaTrat", QStringLiteral("Montar"));
    btnImprTrat = botao<QPushButton>(grpTrat, "btnImprTrat", QStringLiteral("Imprimir"));
    popAtestTrat = popup(btnImprTrat, "popAtestTrat");
    {
        auto* g = new QGridLayout(grpTrat);
        g->addWidget(rotulo(QStringLiteral("Descrição da Doença"), edtAtestDoenca, grpTrat), 0, 0);
        g->addWidget(edtAtestDoenca, 0, 1);
        g->addWidget(memAteTratam, 1, 0, 1, 2);
        g->addLayout(linhaDeBotoes({btnMontaTrat, btnImprTrat}), 2, 0, 1, 2);
    }
    auto* grpComp = componente<QGroupBox>(p, "grpComparecimento");
    grpComp->setTitle(QStringLiteral("Comparecimento"));
    edtAtestDias = componente<QLineEdit>(grpComp, "edtAtestDias");
    edtAtestDias->setMaxLength(10);
    // Accepts up to ten digits and also the empty text, so the field can be cleared. The largest
    // value, 9999999999, fits the 64-bit number that btnMontaCompClick reads.
    edtAtestDias->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), edtAtestDias));
    memAteCompar = memo(grpComp, "memAteCompar");
    memAteCompar->setAccessibleName(QStringLiteral("Texto do atestado de comparecimento"));
    btnMontaComp = botao<QPushButton>(grpComp, "btnMontaComp", QStringLiteral("Montar"));
    btnImprComp = botao<QPushButton>(grpComp, "btnImprComp", QStringLiteral("Imprimir"));
    popAtestRepouso = popup(btnImprComp, "popAtestRepouso");
    {
        auto* g = new QGridLayout(grpComp);
        g->addWidget(rotulo(QStringLiteral("Repouso de"), edtAtestDias, grpComp), 0, 0);
        g->addWidget(edtAtestDias, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("dias"), grpComp), 0, 2);
        g->addWidget(memAteCompar, 1, 0, 1, 3);
        g->addLayout(linhaDeBotoes({btnMontaComp, btnImprComp}), 2, 0, 1, 3);
    }
    auto* g = new QGridLayout(p);
    g->addWidget(grpTrat, 0, 0);
    g->addWidget(grpComp, 0, 1);
    // Printing stays off until a text has been composed; the "Montar" handlers switch each pair of
    // buttons over.
    btnImprTrat->setEnabled(false);
    btnImprComp->setEnabled(false);

    // The parent is the window and not the tab, because this button prints the consultation and
    // not a certificate. It gets no place in the tab's layout.
    btnImprPront = botao<QPushButton>(this, "btnImprPront", QStringLiteral("&Imprimir"));
    popupProntuario = popup(btnImprPront, "popupProntuario");
    popupRecExame = popup(btnImprimeReqExame, "popupRecExame");

    connect(btnMontaTrat, &QPushButton::clicked, this, &TfrmConsultaMedica::btnMontaTratClick);
    connect(btnMontaComp, &QPushButton::clicked, this, &TfrmConsultaMedica::btnMontaCompClick);
    connect(btnImprTrat, &QPushButton::clicked, this, &TfrmConsultaMedica::btnImprTratClick);
    connect(btnImprComp, &QPushButton::clicked, this, &TfrmConsultaMedica::btnImprCompClick);
    connect(btnImprPront, &QPushButton::clicked, this, &TfrmConsultaMedica::btnImprProntClick);
    // Right-click on a print button: its popup, refilled with the generator's documents.
    const QList<std::tuple<QPushButton*, QMenu*, void (TfrmConsultaMedica::*)()>> menus = {
        {btnImprTrat, popAtestTrat, &TfrmConsultaMedica::popAtestTratPopup},
        {btnImprComp, popAtestRepouso, &TfrmConsultaMedica::popAtestRepousoPopup},
        {btnImprPront, popupProntuario, &TfrmConsultaMedica::popupProntuarioPopup},
        {btnImprimeReqExame, popupRecExame, &TfrmConsultaMedica::popupRecExamePopup},
        {btnImprRec_Simpl, popupRec_Simpl, &TfrmConsultaMedica::popupRec_SimplPopup},
        {btnImprRec_Contr, popupRec_Contr, &TfrmConsultaMedica::popupRec_ContrPopup}};
    // Each entry ties a button to its menu and to the method that fills it. The lambda takes
    // copies (b = b and so on) because C++17 does not let structured bindings be captured
    // directly, and because the list is gone by the time of a click.
    for (const auto& [b, m, preenche] : menus) {
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu is filled at each right-click, before the test for emptiness, so it shows the
        // current documents. With none, nothing opens. The position arrives in the button's
        // coordinates and has to be mapped to the screen.
        connect(b, &QWidget::customContextMenuRequested, this, [this, b = b, m = m, preenche = preenche](const QPoint& pos) {
            (this->*preenche)();
            if (!m->isEmpty()) m->popup(b->mapToGlobal(pos));
        });
    }
}

// The two certificate menus ask for models of the kind "Atestado"; the other four menus ask for
// "Comprovante". The button is passed along with the menu so that the models belong to that print
// button.
void TfrmConsultaMedica::popAtestTratPopup()
{
    ReportGenerator()->MontaMenuModelos(QStringLiteral("Atestado"), objectName(), 0, popAtestTrat, btnImprTrat);
}

void TfrmConsultaMedica::popAtestRepousoPopup()
{
    ReportGenerator()->MontaMenuModelos(QStringLiteral("Atestado"), objectName(), 0, popAtestRepouso, btnImprComp);
}

void TfrmConsultaMedica::popupProntuarioPopup()
{
    ReportGenerator()->MontaMenuModelos(QStringLiteral("Comprovante"), objectName(), 0, popupProntuario, btnImprPront);
}

void TfrmConsultaMedica::popupRec_SimplPopup()
{
    ReportGenerator()->MontaMenuModelos(QStringLiteral("Comprovante"), objectName(), 0, popupRec_Simpl, btnImprRec_Simpl);
}

void TfrmConsultaMedica::popupRec_ContrPopup()
{
    ReportGenerator()->MontaMenuModelos(QStringLiteral("Comprovante"), objectName(), 0, popupRec_Contr, btnImprRec_Contr);
}

void TfrmConsultaMedica::popupRecExamePopup()
{
    ReportGenerator()->MontaMenuModelos(QStringLiteral("Comprovante"), objectName(), 0, popupRecExame, btnImprimeReqExame);
}

namespace {

// Gives an empty name when the reception dataset is closed or has no record, so that no field is
// read without a current row.
QString nomePaciente(TClientDataSet* recepcao)
{
    if (!recepcao->Active() || recepcao->IsEmpty()) return QString();
    return NomeProprio(recepcao->FieldByName(QStringLiteral("NOME_PACIENTES"))->AsString());
}

} // namespace

// Composes the treatment certificate from the patient's name and the disease typed. An empty
// disease is ignored silently, while a missing professional gives a message. The composed text
// replaces whatever the memo held.
void TfrmConsultaMedica::btnMontaTratClick()
{
    if (edtAtestDoenca->text().isEmpty()) return;
    if (edtNomeDoutor->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Servidor inválido"));
        return;
    }
    memAteTratam->setPlainText(QStringLiteral("Atesto, para os devidos fins, que ") + nomePaciente(cdsRecepcao)
                               + QStringLiteral(" encontra-se em acompanhamento clínico nesta unidade de")
                               + QStringLiteral(" saúde para tratamento de ") + edtAtestDoenca->text()
                               + QStringLiteral("."));
    // setPlainText leaves the document marked as unmodified, so the flag has to be set afterwards
    // for the new text to count as a change.
    memAteTratam->document()->setModified(true);
    // From here the text can be printed but not composed again by a click, which would overwrite
    // corrections made by hand.
    btnMontaTrat->setEnabled(false);
    btnImprTrat->setEnabled(true);
}

// Same conditions and same switch of buttons as btnMontaTratClick, with the number of days in
// place of the disease.
void TfrmConsultaMedica::btnMontaCompClick()
{
    if (edtAtestDias->text().isEmpty()) return;
    if (edtNomeDoutor->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Servidor inválido"));
        return;
    }
    bool ok = false;
    // Text that gives no number counts as 0, and below 1 the phrase stays empty. From 1 on it
    // holds the figure, the number in lower-case words in parentheses and the unit: 1 ends in "
    // dia", 5 ends in " dias".
    qint64 n = edtAtestDias->text().trimmed().toLongLong(&ok);
    if (!ok) n = 0;
    QString dias;
    if (n >= 1)
        dias = QString::number(n) + QStringLiteral(" (") + NumeroPorExtenso(n).trimmed().toLower() + QStringLiteral(")")
               + (n == 1 ? QStringLiteral(" dia") : QStringLiteral(" dias"));
    // Both values go into one arg call, which fills %1 and %2 in a single pass; with chained
    // calls, a "%2" inside the name would itself be replaced.
    memAteCompar->setPlainText(QStringLiteral("Atesto, para os devidos fins, que %1 esteve nesta unidade de saúde para "
                                              "consulta médica e necessita de repouso domiciliar por %2 a contar desta data.")
                                   .arg(nomePaciente(cdsRecepcao), dias));
    memAteCompar->document()->setModified(true);
    btnMontaComp->setEnabled(false);
    btnImprComp->setEnabled(true);
}

namespace {

// Prints either certificate with the memo's present text, so corrections made by hand after
// composing are included. An empty memo prints nothing and gives no message.
void imprimeAtestado(TfrmConsultaMedica* w, QPushButton* botao, QPlainTextEdit* memo)
{
    if (memo->toPlainText().isEmpty()) return;
    if (w->edtNomeDoutor->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Servidor inválido"));
        return;
    }
    // Names and values are matched by position, so both lists must keep the same order. The
    // window's and the button's object names tell the generator which print is meant; renaming
    // either one changes that key.
    ReportGenerator()->Imprimir(w->objectName(), botao->objectName(), ReportGenerator()->GetNomeDocumento(),
                                {QStringLiteral("cod_med"), QStringLiteral("cod_pac"), QStringLiteral("Texto")},
                                {codigoDe(w->edtCodDoutor->text()), w->Paciente(), memo->toPlainText()});
}

} // namespace

void TfrmConsultaMedica::btnImprTratClick() { imprimeAtestado(this, btnImprTrat, memAteTratam); }
void TfrmConsultaMedica::btnImprCompClick() { imprimeAtestado(this, btnImprComp, memAteCompar); }

// Needs a consultation code, a professional and a patient other than 0; otherwise it only shows
// the message.
void TfrmConsultaMedica::btnImprProntClick()
{
    if (edtCodCons->text().trimmed().isEmpty() || edtCodDoutor->text().trimmed().isEmpty() || Paciente() == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Selecione um registro"));
        return;
    }
    // Only the consultation's code is passed; the values checked above are not parameters of the
    // document.
    ReportGenerator()->Imprimir(objectName(), btnImprPront->objectName(), ReportGenerator()->GetNomeDocumento(),
                                {QStringLiteral("CODIGO")},
                                {codigoDe(edtCodCons->text())});
}
