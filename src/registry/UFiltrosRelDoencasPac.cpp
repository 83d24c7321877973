/*
 * Asks for patients and diseases and prints the pairs found between them. The constructor builds
 * the two list filters and the options; BtnOkClick refuses a ticked filter without a value, then
 * assembles the SQL, sets up a local report object and emits it. Text and parameter list grow
 * together, patient first and disease second, and have to stay in that order.
 */
#include "UFiltrosRelDoencasPac.h"

#include "ClassRegistry.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "URelComum.h"
#include "URelDoencasPaciente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TFrmFiltrosRelDoencasPac);

TFrmFiltrosRelDoencasPac::TFrmFiltrosRelDoencasPac(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("FrmFiltrosRelDoencasPac"));
    setWindowTitle(QStringLiteral("Relatório de Patologias por Paciente"));
    auto* selecao = new QGroupBox(QStringLiteral("  Seleção  "), this);
    auto* g = new QGridLayout(selecao);
    RelCadastro::UsaPesquisaPacientes(paciente);
    RelCadastro::CriaFiltro(selecao, g, 0, paciente, "ChkCodigoPaciente", QStringLiteral("Paciente"),
                            "EdtCodigoPaciente", "spbtnPesqPac");
    doenca.titulo = QStringLiteral("Doença");
    doenca.sql = QStringLiteral("Select Cod, Nome from Doencas order by Nome");
    doenca.tituloNome = QStringLiteral("Nome da Doença");
    RelCadastro::CriaFiltro(selecao, g, 1, doenca, "ChkCodigoDoenca", QStringLiteral("Patologia:"), "EdtCodigoDoenca",
                            "spbtnPesqDoenca");
    auto* opcoes = new QGroupBox(QStringLiteral("  Opções:  "), this);
    auto* go = new QGridLayout(opcoes);
    ChkZebrado = botao<QCheckBox>(opcoes, "ChkZebrado", QStringLiteral("Zebrado"));
    ChkAvancar = botao<QCheckBox>(opcoes, "ChkAvancar", QStringLiteral("Avançar Página"));
    RdgOrdena = componente<QComboBox>(opcoes, "RdgOrdena");
    // BtnOkClick tests these by position: 0 orders by code, anything else by name. Name is
    // preselected.
    RdgOrdena->addItems({QStringLiteral("Código"), QStringLiteral("Nome")});
    RdgOrdena->setCurrentIndex(1);
    go->addWidget(ChkZebrado, 0, 0);
    go->addWidget(ChkAvancar, 0, 1);
    go->addWidget(rotulo(QStringLiteral(" Ordenar por "), RdgOrdena, opcoes), 1, 0);
    go->addWidget(RdgOrdena, 1, 1);
    BtnOk = botao<QPushButton>(this, "BtnOk", QStringLiteral("&Imprimir"));
    BtnSair = botao<QPushButton>(this, "BtnSair", QStringLiteral("&Fechar"));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(selecao);
    principal->addWidget(opcoes);
    principal->addLayout(linhaDeBotoes({BtnOk, BtnSair}));
    connect(BtnOk, &QPushButton::clicked, this, &TFrmFiltrosRelDoencasPac::BtnOkClick);
    connect(BtnSair, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TFrmFiltrosRelDoencasPac::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // Runs on every showing, after the base class: the width is kept and the height goes back to
    // 180.
    resize(width(), 180);
}

// Takes the list first and the column second, the reverse of RelComum::Lista, so the arguments are
// swapped on the way.
QString TFrmFiltrosRelDoencasPac::MontaCondicaoLista(const QString& lista, const QString& coluna, QVariantList& params)
{
    return RelComum::Lista(coluna, lista, params);
}

void TFrmFiltrosRelDoencasPac::BtnOkClick()
{
    // A ticked box with a blank edit ends the print at the first such filter, before any SQL
    // exists; unticked filters are not looked at.
    for (RelCadastro::TFiltroLista* f : {&paciente, &doenca}) {
        if (f->check->isChecked() && f->edit->text().trimmed().isEmpty()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Informe um valor para o parâmetro selecionado"), f->edit);
            return;
        }
    }
    RelComum::Protegido(this, [this] {
        // Returns one row per patient and disease, so a patient with three diseases appears three
        // times and one with none is left out. The age is the number of days since birth divided
        // by 365: 7300 days give 20. "0 = 0" lets the conditions below be joined on.
        QString sql = QStringLiteral(
            "select PACIENTES.CODI_PACIENTES, PACIENTES.NOME_PACIENTES, PACIENTES.NSUS, PACIENTES.SEXO_PACIENTES, "
            "cast((current_date - PACIENTES.NASC_PACIENTES) / 365 as integer) as IDADE, DOENCAS.NOME, DOENCAS.COD "
            "from PACIENTES inner join PACXDOE on PACXDOE.PAC = PACIENTES.CODI_PACIENTES "
            "inner join DOENCAS on DOENCAS.COD = PACXDOE.DOENCA where 0 = 0");
        QVariantList params;
        if (paciente.check->isChecked())
            sql += MontaCondicaoLista(paciente.edit->text(), QStringLiteral("PACIENTES.CODI_PACIENTES"), params);
        if (doenca.check->isChecked()) sql += MontaCondicaoLista(doenca.edit->text(), QStringLiteral("DOENCAS.COD"), params);
        // The patient code follows the name, which keeps the rows of two patients with the same
        // name apart.
        sql += RdgOrdena->currentIndex() == 0 ? QStringLiteral(" order by PACIENTES.CODI_PACIENTES, DOENCAS.COD")
                                              : QStringLiteral(" order by PACIENTES.NOME_PACIENTES, PACIENTES.CODI_PACIENTES, DOENCAS.COD");
        TFrmRelDoencasPacientes rel(this);
        rel.Prepara(ChkZebrado->isChecked(), ChkAvancar->isChecked());
        RelComum::Emite(rel, sql, params, windowTitle(), QStringLiteral("Sem Dados para emitir!"));
    });
}
