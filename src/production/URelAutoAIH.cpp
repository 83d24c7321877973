/*
 * Prints a listing of encami_medico rows for a date range, optionally narrowed to lists of
 * patients and of convenios. The form gathers the criteria, MontaSQL turns them into a statement
 * with its bound values, and btnImprimirClick builds the layout and hands everything to
 * RelComum::Emite. The field names in the layout must match the columns MontaSQL selects. Each
 * list edit counts only while its check box is ticked, and can be filled by typing or from a
 * search window opened by its button or by F2.
 */
#include "URelAutoAIH.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UListaCodigos.h"
#include "UListaProcedimentos.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "URelComum.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmRelAutoAIH);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
} // namespace

TqrRelAutoAIH::TqrRelAutoAIH(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("qrRelAutoAIH"));
    qrlTituloRel->Text = S("Relatório Autorização AIH");
    qrsData->Text = QStringLiteral("Data: [DATE]");
    expPagina->Text = S("Página: [PAGE]");
    TReportBand& ch = *ColumnHeaderBand1;
    ch.Font.Bold = true;
    ch.AddLabel(0, 1, 18, 5, S("Código"));
    ch.AddLabel(20, 1, 22, 5, QStringLiteral("Data:"));
    ch.AddLabel(44, 1, 72, 5, QStringLiteral("Paciente"));
    ch.AddLabel(118, 1, 72, 5, QStringLiteral("Conveniado"));
    ch.AddHLine(6.5);
    TReportBand& d = *DetailBand1;
    d.Height = 6;
    d.AddField(0, 1, 18, 4.5, QStringLiteral("COD"));
    d.AddField(20, 1, 22, 4.5, QStringLiteral("DATA")).format(TReportFormat::Date());
    // Number and name share the one Paciente heading: 44 to 58 and 59 to 116, where the heading
    // itself runs 44 + 72 = 116. Conveniado is split the same way, up to 131 + 59 = 190 = 118 +
    // 72, so moving a heading means moving two fields.
    d.AddField(44, 1, 14, 4.5, QStringLiteral("PACIENTE"));
    d.AddField(59, 1, 57, 4.5, QStringLiteral("NOME_PACIENTES"));
    d.AddField(118, 1, 12, 4.5, QStringLiteral("CONVENIADO"));
    d.AddField(131, 1, 59, 4.5, QStringLiteral("NOME"));
    QRExprTotal->X = 0;
    QRExprTotal->W = 80;
    QRExprTotal->Align = TReportAlign::Left;
    QRExprTotal->prefix(QStringLiteral("Quantidade: ")).bold();
}

TfrmRelAutoAIH::TfrmRelAutoAIH(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmRelAutoAIH"));
    setWindowTitle(S("Relatório Autorização AIH"));
    auto* selecao = new QGroupBox(S("Seleção"), this);
    mskDataInicial = componente<QLineEdit>(selecao, "mskDataInicial");
    mskDataFinal = componente<QLineEdit>(selecao, "mskDataFinal");
    for (QLineEdit* e : {mskDataInicial, mskDataFinal}) {
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaximumWidth(100);
    }
    const auto lista = [selecao](const char* nome) {
        auto* e = componente<QLineEdit>(selecao, nome);
        ListaCodigos::Prepara(e);
        // Starts disabled to agree with an unticked check box; toggled fires only on a change, so
        // the handlers connected below would not set this first state.
        e->setEnabled(false);
        return e;
    };
    chkPaciente = botao<QCheckBox>(selecao, "chkPaciente", QStringLiteral("Paciente"));
    edtPaciente = lista("edtPaciente");
    spbtnPaciente = botao<QToolButton>(selecao, "spbtnPaciente", QStringLiteral("..."));
    chkConveniado = botao<QCheckBox>(selecao, "chkConveniado", QStringLiteral("Conveniado"));
    edtConveniado = lista("edtConveniado");
    spbtnConveniado = botao<QToolButton>(selecao, "spbtnConveniado", QStringLiteral("..."));
    // Without a focus policy, a click on these buttons leaves the cursor in the edit and raises no
    // FocusOut there.
    for (QToolButton* b : {spbtnPaciente, spbtnConveniado}) b->setFocusPolicy(Qt::NoFocus);
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));

    auto* g = new QGridLayout(selecao);
    g->addWidget(rotulo(QStringLiteral("Data Inicial:"), mskDataInicial, selecao), 0, 0);
    g->addWidget(mskDataInicial, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Data Final:"), mskDataFinal, selecao), 0, 2);
    g->addWidget(mskDataFinal, 0, 3);
    g->addWidget(chkPaciente, 1, 0);
    g->addWidget(edtPaciente, 1, 1, 1, 3);
    g->addWidget(spbtnPaciente, 1, 4);
    g->addWidget(chkConveniado, 2, 0);
    g->addWidget(edtConveniado, 2, 1, 1, 3);
    g->addWidget(spbtnConveniado, 2, 4);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(selecao);
    principal->addLayout(linhaDeBotoes({btnImprimir, btnFechar}));

    connect(chkPaciente, &QCheckBox::toggled, this, [this] { TFuncaoGeral::HabilitaEdit(chkPaciente, edtPaciente); });
    connect(chkConveniado, &QCheckBox::toggled, this, [this] { TFuncaoGeral::HabilitaEdit(chkConveniado, edtConveniado); });
    for (QLineEdit* e : {edtPaciente, edtConveniado}) e->installEventFilter(this);
    connect(spbtnPaciente, &QToolButton::clicked, this, &TfrmRelAutoAIH::spbtnPacienteClick);
    connect(spbtnConveniado, &QToolButton::clicked, this, &TfrmRelAutoAIH::spbtnConveniadoClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmRelAutoAIH::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TfrmRelAutoAIH::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(mskDataInicial, mskDataFinal, 10);
}

bool TfrmRelAutoAIH::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    // A watched object that is not a QLineEdit gives a null e, which matches neither edit and
    // falls through to the base class.
    if (e == edtPaciente || e == edtConveniado) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
            if (e == edtPaciente) spbtnPacienteClick();
            else spbtnConveniadoClick();
            return true;
        }
        // There is no return here, because the edit still needs its own FocusOut handling and the
        // base filter still has to see the event.
        if (event->type() == QEvent::FocusOut && SaidaReal(event)) TFuncaoGeral::AjustaVirgulas(e);
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

bool TfrmRelAutoAIH::MontaSQL(QString& sql, QVariantList& params)
{
    // The inner joins drop a row whose patient or convenio has no record, even when neither is
    // filtered. The between takes in both end dates.
    sql = QStringLiteral("select e.cod, e.data, e.paciente, p.nome_pacientes, e.conveniado, c.nome from encami_medico e"
                         " inner join pacientes p on p.codi_pacientes = e.paciente"
                         " inner join convenios c on c.cod = e.conveniado"
                         " where e.data between ? and ?");
    // Values bind by position, so the two dates go in first. The patient condition and then the
    // convenio condition work on the same sql and params, and must keep marks and values in step.
    params = {TFuncaoGeral::TextoParaData(mskDataInicial->text()), TFuncaoGeral::TextoParaData(mskDataFinal->text())};
    // A ticked box with a refused list stops the whole print; with the box clear, whatever text
    // the edit still holds is ignored.
    if (chkPaciente->isChecked()
        && !CondicaoListaCodigos(QStringLiteral("e.paciente"), edtPaciente->text(), true, sql, params, edtPaciente))
        return false;
    if (chkConveniado->isChecked()
        && !CondicaoListaCodigos(QStringLiteral("e.conveniado"), edtConveniado->text(), true, sql, params, edtConveniado))
        return false;
    return true;
}

void TfrmRelAutoAIH::btnImprimirClick()
{
    try {
        if (TFuncaoGeral::PeriodoInvalido(mskDataInicial, mskDataFinal)) return;
        QString sql;
        QVariantList params;
        if (!MontaSQL(sql, params)) return;
        // Lives on the stack and ends with this block, so each print starts from a fresh layout.
        TqrRelAutoAIH rel(this);
        rel.qrlTituloRel->Text = TFuncaoGeral::TituloPeriodo(S("Relatório Autorização AIH"), mskDataInicial, mskDataFinal);
        RelComum::Emite(rel, sql, params, windowTitle());
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        // An EAbort raised while reporting the error is swallowed too, since an exception must not
        // leave a slot and run into Qt's event loop.
        try {
            TFuncaoGeral::TrataErro(windowTitle(), QString::fromUtf8(e.what()));
        } catch (const EAbort&) {
        }
    }
}

void TfrmRelAutoAIH::spbtnPacienteClick()
{
    // The button is not disabled along with the edit, so a click can arrive with the box clear;
    // the check here turns it into a no-op.
    if (!chkPaciente->isChecked()) return;
    QString codigo;
    PesquisaPacientes()->Pesquisa(codigo);
    if (!codigo.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edtPaciente, codigo);
}

void TfrmRelAutoAIH::spbtnConveniadoClick()
{
    if (!chkConveniado->isChecked()) return;
    TfrmPesq_Generica pesquisa;
    // The column names here, the key and name arguments below and the select list have to agree:
    // Cod and Nome.
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Convenio"), QStringLiteral("E"), 300);
    const QString chave = pesquisa.Pesquisa(QStringLiteral("Convenio"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                            QStringLiteral("Select Cod, Nome from Convenios order by Nome"), false);
    if (!chave.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edtConveniado, chave);
}
