#include "USel_LaudoAIH.h"

#include "ClassRegistry.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "URelComum.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmSel_LaudoAIH);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
} // namespace

// ---------------------------------------------------------------- layout

TqrRelLaudoAIH::TqrRelLaudoAIH(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("qrRelLaudoAIH"));
    qrlTituloRel->Text = QStringLiteral("Relatório Laudo AIH");
    TReportBand& d = *DetailBand1;
    const auto par = [&d](qreal x, qreal y, qreal wRotulo, qreal w, const QString& rotulo, const char* campo) {
        d.AddLabel(x, y, wRotulo, 4.5, rotulo).bold();
        d.AddField(x + wRotulo, y, w, 4.5, QLatin1String(campo));
    };
    par(0, 0.5, 15, 30, S("Código:"), "COD");
    par(50, 0.5, 10, 30, QStringLiteral("Data:"), "DATA");
    par(0, 5.5, 20, 75, QStringLiteral("Estab.Sol.:"), "ESTSOL");
    par(97, 5.5, 16, 77, QStringLiteral("Est.Exe:"), "ESTEXE");
    par(0, 10.5, 16, 79, QStringLiteral("Paciente:"), "NOME_PACIENTES");
    par(97, 10.5, 12, 81, QStringLiteral("Resp.:"), "RESP");
    par(0, 15.5, 24, 22, QStringLiteral("Procedimento:"), "PROCED");
    d.AddField(47, 15.5, 143, 4.5, QStringLiteral("NOME"));
    d.AddHLine(21);
    d.Height = 22;
    QRExprTotal->X = 0;
    QRExprTotal->W = 80;
    QRExprTotal->Align = TReportAlign::Left;
    QRExprTotal->prefix(QStringLiteral("Contagem: ")).bold();
}

// ---------------------------------------------------------------- window

TfrmSel_LaudoAIH::TfrmSel_LaudoAIH(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmSel_LaudoAIH"));
    setWindowTitle(QStringLiteral("Relatório Laudo AIH"));
    gbSelecao = new QGroupBox(S(" Seleção "), this);
    gbSelecao->setObjectName(QStringLiteral("gbSelecao"));
    auto* g = new QGridLayout(gbSelecao);
    MskDataInicial = componente<QLineEdit>(gbSelecao, "MskDataInicial");
    MskDataFinal = componente<QLineEdit>(gbSelecao, "MskDataFinal");
    for (QLineEdit* e : {MskDataInicial, MskDataFinal}) {
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaximumWidth(90);
    }
    g->addWidget(rotulo(QStringLiteral("Data Inicial:"), MskDataInicial, gbSelecao), 0, 0);
    g->addWidget(MskDataInicial, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Data Final:"), MskDataFinal, gbSelecao), 1, 0);
    g->addWidget(MskDataFinal, 1, 1);
    RelCadastro::UsaPesquisaPacientes(paciente);
    RelCadastro::CriaFiltro(gbSelecao, g, 2, paciente, "chkPaciente", QStringLiteral("Paciente"), "edtPaciente", "spbtnPaciente");
    procedimento.titulo = QStringLiteral("Procedimento");
    procedimento.sql = QStringLiteral("Select Codigo as Cod, Nome from ProcedNovo order by Nome");
    procedimento.tituloNome = QStringLiteral("Nome do Procedimento");
    procedimento.larguraNome = 300;
    RelCadastro::CriaFiltro(gbSelecao, g, 3, procedimento, "chkProcedimento", QStringLiteral("Procedimento"), "edtProcedimento",
                            "spbtnProcedimento");

    rgTipoAcidente = componente<QGroupBox>(this, "rgTipoAcidente");
    rgTipoAcidente->setTitle(QStringLiteral(" Tipo de Acidente "));
    grpTipoAcidente = new QButtonGroup(rgTipoAcidente);
    auto* t = new QGridLayout(rgTipoAcidente);
    const QStringList tipos{QStringLiteral("Todos os Tipos"), S("De Trânsito"), S("De Trabalho Típico"), QStringLiteral("De Trabalho Trajeto")};
    for (int i = 0; i < tipos.size(); ++i) {
        auto* b = new QRadioButton(tipos.at(i), rgTipoAcidente);
        b->setObjectName(QStringLiteral("rbTipoAcidente%1").arg(i));
        grpTipoAcidente->addButton(b, i);
        t->addWidget(b, i / 2, i % 2);
    }
    grpTipoAcidente->button(0)->setChecked(true);

    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(gbSelecao);
    principal->addWidget(rgTipoAcidente);
    principal->addStretch();
    principal->addLayout(linhaDeBotoes({btnImprimir, btnFechar}));
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmSel_LaudoAIH::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TfrmSel_LaudoAIH::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(MskDataInicial, MskDataFinal, 10);
}

void TfrmSel_LaudoAIH::MontaSQL(QString& sql, QVariantList& params)
{
    params = {RelComum::Data(MskDataInicial), RelComum::Data(MskDataFinal)};
    sql = QStringLiteral("select l.COD, l.DATA, l.ESTSOL, l.ESTEXE, p.NOME_PACIENTES, l.RESP, l.PROCED, pr.NOME, l.NOMEPROF "
                         "from LAUDOINTHOSP l "
                         "left join PACIENTES p on p.CODI_PACIENTES = l.PACIENTE "
                         "left join PROCEDNOVO pr on pr.CODIGO = l.PROCED "
                         "where l.DATA between ? and ?");
    sql += RelComum::Lista(paciente.check, QStringLiteral("l.PACIENTE"), paciente.edit, params);
    sql += RelComum::Lista(procedimento.check, QStringLiteral("l.PROCED"), procedimento.edit, params, true);
    // The accident types after "all": traffic 0, typical work 1, work journey 2.
    const int tipo = grpTipoAcidente->checkedId();
    if (tipo > 0) {
        sql += QStringLiteral(" and l.TPACID = ?");
        params << tipo - 1;
    }
}

void TfrmSel_LaudoAIH::btnImprimirClick()
{
    if (TFuncaoGeral::PeriodoInvalido(MskDataInicial, MskDataFinal)) return;
    RelComum::Protegido(this, [this] {
        for (QLineEdit* e : {paciente.edit, procedimento.edit}) TFuncaoGeral::AjustaVirgulas(e);
        QString sql;
        QVariantList params;
        MontaSQL(sql, params);
        TqrRelLaudoAIH rel(this);
        rel.qrlTituloRel->Text = TFuncaoGeral::TituloPeriodo(rel.qrlTituloRel->Text, MskDataInicial, MskDataFinal);
        RelComum::Emite(rel, sql, params, windowTitle());
    });
}
