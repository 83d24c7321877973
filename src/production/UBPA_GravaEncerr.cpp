/*
 * Shows the current row of another window's closing dataset in a modal dialog and writes the
 * closed flag and the observation back to it. FormShow copies the row into the widgets;
 * btnGravarClick then edits, posts and applies whatever row is current, so the dataset cursor must
 * not move between the two. Both reach the dataset through Encerramento, which is either set
 * beforehand or taken from the parent widget when the dialog is shown.
 */
#include "UBPA_GravaEncerr.h"

#include "ClassRegistry.h"
#include "UBPA_Encerramento.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmBPA_GravaEncerr);

TfrmBPA_GravaEncerr::TfrmBPA_GravaEncerr(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmBPA_GravaEncerr"));
    setWindowTitle(QStringLiteral("Grava Situação do Encerramento de BPA"));
    setWindowFlag(Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    edtCompetencia = componente<QLineEdit>(this, "edtCompetencia");
    edtCompetencia->setReadOnly(true);
    edtNomeUnidade = componente<QLineEdit>(this, "edtNomeUnidade");
    edtNomeUnidade->setReadOnly(true);
    memObsv = componente<QPlainTextEdit>(this, "memObsv");
    // Tab leaves the memo for the next control instead of inserting a tab character into the
    // observation.
    memObsv->setTabChangesFocus(true);
    ckbEncerrada = componente<QCheckBox>(this, "ckbEncerrada");
    ckbEncerrada->setText(QStringLiteral("Competência Encerrada"));
    gbExportacoes = new QGroupBox(QStringLiteral("Exportações"), this);
    gbExportacoes->setObjectName(QStringLiteral("gbExportacoes"));
    ckbBasica = componente<QCheckBox>(gbExportacoes, "ckbBasica");
    ckbBasica->setText(QStringLiteral("Atenção Básica"));
    ckbMedia = componente<QCheckBox>(gbExportacoes, "ckbMedia");
    ckbMedia->setText(QStringLiteral("Média Complexidade"));
    ckbIndividual = componente<QCheckBox>(gbExportacoes, "ckbIndividual");
    ckbIndividual->setText(QStringLiteral("Individualizado"));
    auto* ge = new QVBoxLayout(gbExportacoes);
    for (QCheckBox* c : {ckbBasica, ckbMedia, ckbIndividual}) ge->addWidget(c);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Competência.:"), edtCompetencia, this), 0, 0);
    g->addWidget(edtCompetencia, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Nome Unidade.:"), edtNomeUnidade, this), 1, 0);
    g->addWidget(edtNomeUnidade, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Observações.:"), memObsv, this), 2, 0);
    g->addWidget(memObsv, 2, 1);
    g->addWidget(ckbEncerrada, 3, 1);
    g->addWidget(gbExportacoes, 4, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addLayout(linhaDeBotoes({btnGravar, btnFechar}));
    connect(btnGravar, &QPushButton::clicked, this, &TfrmBPA_GravaEncerr::btnGravarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
}

void TfrmBPA_GravaEncerr::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // The cast gives null when the parent is some other window; the test below then leaves the
    // widgets as they are.
    if (!Encerramento) Encerramento = qobject_cast<TfrmBPA_Encerramento*>(parentWidget());
    if (!Encerramento || !Encerramento->cdsEncerramento->Active() || Encerramento->cdsEncerramento->IsEmpty()) return;
    TClientDataSet* ds = Encerramento->cdsEncerramento;
    // Values are trimmed so that a space-padded flag still equals "S" in the tests below. OBSV is
    // read without this helper and keeps its spaces.
    const auto campo = [ds](const char* f) { return ds->FieldByName(QString::fromLatin1(f))->AsString().trimmed(); };
    const QString compet = campo("COMPET");
    // A six-character COMPET is year and month: "202403" gives month 3 and shows the first three
    // letters of its name followed by "/2024". Any other length is shown unchanged.
    edtCompetencia->setText(compet.size() == 6
                                ? TFuncaoGeral::NomeMes(compet.right(2).toInt()).left(3) + QLatin1Char('/') + compet.left(4)
                                : compet);
    edtNomeUnidade->setText(campo("NFAN"));
    memObsv->setPlainText(ds->FieldByName(QStringLiteral("OBSV"))->AsString());
    ckbEncerrada->setChecked(campo("ENCERRADA") == QLatin1String("S"));
    ckbBasica->setChecked(campo("EXPORT_BASICA") == QLatin1String("S"));
    ckbMedia->setChecked(campo("EXPORT_MEDIA") == QLatin1String("S"));
    ckbIndividual->setChecked(campo("EXPORT_INDIV") == QLatin1String("S"));
}

void TfrmBPA_GravaEncerr::btnGravarClick()
{
    if (!ckbEncerrada->isChecked() && memObsv->toPlainText().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Observação deve ser informada"), memObsv);
        return;
    }
    if (Encerramento) {
        TClientDataSet* ds = Encerramento->cdsEncerramento;
        ds->Edit();
        ds->SetValue(QStringLiteral("ENCERRADA"), ckbEncerrada->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
        // The memo sets no length limit, so the text is cut here: of 620 characters the first 500
        // are stored.
        ds->SetValue(QStringLiteral("OBSV"), memObsv->toPlainText().left(500));
        ds->Post();
        // When the post leaves no pending change, ApplyUpdates is skipped and the dialog closes
        // just as after a successful save.
        if (ds->ChangeCount() > 0 && ds->ApplyUpdates(0) > 0) return;   // the grid keeps the change; the error was shown
    }
    close();
}
