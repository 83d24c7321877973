/*
 * Checks a patient's record and prints the appointment card for it. The patient register enters
 * through CartaoDoPaciente, which runs VerificaPaciente, creates the dialog, stores the patient's
 * code in it and then shows it. The dialog's button reads the chosen option, builds the front, the
 * back or both, and previews each in turn. The front gets its data from the query in SqlCartao,
 * bound to CodigoPaciente; the back needs none. CodigoPaciente has to be set before the button is
 * used, since it is 0 in a new dialog.
 */
#include "uImprimeCartaoAgendamento.h"

#include "ClassRegistry.h"
#include "DataSet.h"
#include "Db.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UTerritorio.h"
#include "uCartaoAgendamentoFrente.h"
#include "uCartaoAgendamentoVerso.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmImprimeCartaoAgendamento);

TfrmImprimeCartaoAgendamento::TfrmImprimeCartaoAgendamento(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmImprimeCartaoAgendamento"));
    setWindowTitle(QStringLiteral("Seleção"));
    FormStyle = fsNormal;
    auto* grupo = componente<QGroupBox>(this, "rgFormaImpressao");
    grupo->setTitle(QStringLiteral("Forma de Impressão"));
    rbFrenteVerso = botao<QRadioButton>(grupo, "rbFrenteVerso", QStringLiteral("Frente e Verso"));
    rbFrente = botao<QRadioButton>(grupo, "rbFrente", QStringLiteral("Apenas Frente"));
    rbVerso = botao<QRadioButton>(grupo, "rbVerso", QStringLiteral("Apenas Verso"));
    // Each button gets its TForma value as id. With one checked from the start, checkedId in
    // btnImprimirClick has a value to return.
    rgForma = new QButtonGroup(this);
    rgForma->addButton(rbFrenteVerso, fiFrenteVerso);
    rgForma->addButton(rbFrente, fiFrente);
    rgForma->addButton(rbVerso, fiVerso);
    rbFrenteVerso->setChecked(true);
    auto* v = new QVBoxLayout(grupo);
    for (QWidget* w : std::initializer_list<QWidget*>{rbFrenteVerso, rbFrente, rbVerso}) v->addWidget(w);
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("Imprimir"));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(grupo);
    principal->addLayout(linhaDeBotoes({btnImprimir}));
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmImprimeCartaoAgendamento::btnImprimirClick);
}

// Left joins keep the patient's row when a unit, city, street, district or family is missing, and
// just leave those columns null. The area and micro-area come as pieces of SQL from
// Territorio::DomicilioAtual, which are given f2.codfamilia, so the alias f2 must stay in the
// outer query. The || operator gives null when one operand is null, so refmunloc needs all three
// unit codes, which VerificaPaciente checks beforehand.
QString TfrmImprimeCartaoAgendamento::SqlCartao()
{
    return QStringLiteral("Select pa.nome_pacientes, pa.nmae_pacientes, pa.nasc_pacientes, pa.sexo_pacientes,"
                          " pa.nume_pacientes, pa.comp_pacientes, pa.nsus, pa.uf, pa.codi_pacientes, "
                          " pa.fone_pacientes, ci.nome_cidades, ru.nome_ruas, ba.nome_bairros , ")
        + Territorio::DomicilioAtual(QStringLiteral("f2.codfamilia"), QStringLiteral("a2.codarea"),
                                     QStringLiteral("left join area2 a2 on a2.codmicro = dma.cod_microarea"))
        + QStringLiteral(" as codarea, ")
        + Territorio::DomicilioAtual(QStringLiteral("f2.codfamilia"), QStringLiteral("dma.cod_microarea"))
        + QStringLiteral(" as codmicro"
                         "  , un.referencia || un.municipio || un.local as refmunloc, "
                         " pa.numcartaoagenda, f2.codfamilia   from pacientes pa "
                         " left join ups un on un.cod = pa.ups"
                         " left join cidades ci on cast(ci.codi_cidades as varchar(11)) = trim(pa.codi_cidades)"
                         " left join ruas ru on ru.codi_ruas = pa.codi_ruas"
                         " left join bairros ba on ba.codi_bairros = pa.codi_bairros"
                         " left join familia2 f2 on f2.codpessoa = pa.codi_pacientes"
                         " where pa.codi_pacientes = :codi_pacientes");
}

// Both sides run inside one try block. A DbError shows its message and leaves the dialog open for
// another attempt, while success closes it. With front and back chosen the front comes first, and
// an error there also skips the back.
void TfrmImprimeCartaoAgendamento::btnImprimirClick()
{
    const QString sql = SqlCartao();
    TFuncaoConfig::GravaComandoSQL(sql, windowTitle());
    const int forma = rgForma->checkedId();
    try {
        if (forma == fiFrenteVerso || forma == fiFrente) {
            // Lives for this block alone. Connection, SQL and parameter are set before Open, and
            // the cells are filled before Render.
            TfrmCartaoAgendamentoFrente frente;
            frente.qryCartao->SetConnection(Conexao());
            frente.qryCartao->CommandText = sql;
            frente.qryCartao->SetParam(QStringLiteral("codi_pacientes"), CodigoPaciente);
            frente.qryCartao->Open();
            frente.qrpCartaoBeforePrint();
            TReportOutput::Preview(frente.qrpCartao.Render(), this);
        }
        if (forma == fiFrenteVerso || forma == fiVerso) {
            TfrmCartaoAgendamentoVerso verso;
            TReportOutput::Preview(verso.qrpVerso.Render(), this);
        }
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(e.message());
        return;
    }
    fechaJanela();
}

// Returns true when the card can be filled. The first gap found gives its message and stops, so
// the user mends one item at a time. A null or closed data set returns false without a message.
// The patient's own fields come first, because the unit lookup at the end needs UPS to be filled.
bool TfrmImprimeCartaoAgendamento::VerificaPaciente(TClientDataSet* paciente, const QString& familia)
{
    if (!paciente || !paciente->Active()) return false;
    // A column absent from the data set counts as empty, as does one holding just blanks.
    const auto vazio = [paciente](const char* campo) {
        const TField* f = paciente->FindField(QLatin1String(campo));
        return !f || f->AsString().trimmed().isEmpty();
    };
    const struct {
        const char* campo;   // null: the family box
        const char* mensagem;
    } itens[] = {
        {"UPS", "Campo da UPS do Paciente esta vazio."},
        {"NOME_PACIENTES", "Campo Nome do Paciente esta vazio."},
        {"NMAE_PACIENTES", "Campo Nome da Mãe do Paciente esta vazio."},
        {"NASC_PACIENTES", "Campo Data de Nascimento do Paciente esta vazio."},
        {"CODI_CIDADES", "Campo Cidade do Paciente esta vazio."},
        {"CODI_RUAS", "Campo Rua do Paciente esta vazio."},
        {"CODI_BAIRROS", "Campo Bairro do Paciente esta vazio."},
        {"NUME_PACIENTES", "Campo Número do Endereço do Paciente esta vazio."},
        {"NUMCARTAOAGENDA", "Campo Nº Registro do Paciente esta vazio."},
        {nullptr, "Campo Família do Paciente esta vazio."},
        {"SEXO_PACIENTES", "Campo Sexo do Paciente esta vazio."},
    };
    for (const auto& i : itens) {
        if (i.campo ? vazio(i.campo) : familia.trimmed().isEmpty()) {
            TFuncaoGeral::Mensagem(QString::fromUtf8(i.mensagem));
            return false;
        }
    }
    const auto unidade = dmConexao->SQLConexao.select(QStringLiteral("select referencia, municipio, local from ups where cod = ?"),
                                                      {paciente->FieldByName(QStringLiteral("UPS"))->AsLargeInt()});
    const char* mensagens[] = {"Campo Referência da UPS esta vazio.", "Campo Município da UPS esta vazio.",
                               "Campo Local da UPS esta vazio."};
    for (int i = 0; i < 3; ++i) {
        // A unit code with no row in ups is reported as an empty reference, since the first pass
        // already finds unidade empty and returns.
        if (unidade.isEmpty() || unidade[0][i].toString().trimmed().isEmpty()) {
            TFuncaoGeral::Mensagem(QString::fromUtf8(mensagens[i]));
            return false;
        }
    }
    return true;
}

// The code is written before the dialog shows: shown modally, it would
// otherwise wait for the user without knowing its patient.
void TfrmImprimeCartaoAgendamento::CartaoDoPaciente(TClientDataSet* paciente, const QString& familia)
{
    if (!VerificaPaciente(paciente, familia)) return;
    QWidget* form = TFuncaoConfig::CriaForm(QStringLiteral("frmImprimeCartaoAgendamento"), false, true, 0);
    // Null when no form was created or it is of another type; nothing is shown then.
    auto* dialogo = qobject_cast<TfrmImprimeCartaoAgendamento*>(form);
    if (!dialogo) return;
    dialogo->CodigoPaciente = paciente->FieldByName(QStringLiteral("CODI_PACIENTES"))->AsInteger();
    if (!dialogo->isVisible()) TFuncaoConfig::MostraForm(dialogo);
}
