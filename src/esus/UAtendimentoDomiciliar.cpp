/*
 * Edits the home care sheets of the current unit: a main record in cdsFicha and three child lists
 * for conditions, main procedures and other procedures. The constructor prepares datasets and
 * fixed controls, FormShow adds the option groups that depend on the rules in force, and AoMover
 * reopens the lists and recomputes what is enabled. Searches and the patient link write into the
 * datasets, not into the controls. ValidaFicha gathers the errors, and Aplica stores the sheet,
 * its lists and, where there is one to update, the patient in a single transaction.
 */
#include "UAtendimentoDomiciliar.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "ULayout.h"
#include "ULogar.h"
#include "UControlesEsus.h"
#include "UDMConexao.h"
#include "UDateEdit.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralValidacao.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "ufrmMultiSelect.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmAtendimentoDomiciliar);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Not accepted among the other procedures under either set of rules, and offered as a main
// procedure only while Regras21 is false.
const QString kProibido = QStringLiteral("0301050104");

// Turns the codes A and B into 'A','B' for an in clause. An empty list gives empty text, which SQL
// does not accept between the brackets, so at least one code is needed.
QString listaSql(const QStringList& codigos)
{
    QStringList l;
    for (const QString& c : codigos) l << QLatin1Char('\'') + c + QLatin1Char('\'');   // our own constants
    return l.join(QLatin1Char(','));
}

} // namespace

// The one source for splitting procedures between the two lists: the main picker offers these
// codes and the other picker leaves them out. There are 20 under the newer rules and 21 before
// them.
QStringList TfrmAtendimentoDomiciliar::ProcedimentosFixos(bool regras21)
{
    QStringList l{QStringLiteral("0301070024"), QStringLiteral("0301050082"), QStringLiteral("0301070075"), QStringLiteral("0302040021"),
                  QStringLiteral("0301050090"), QStringLiteral("0301070067"), QStringLiteral("0301100047"), QStringLiteral("0301100055"),
                  QStringLiteral("0201020041"), QStringLiteral("0301100063"), QStringLiteral("0301100071"), QStringLiteral("0301100098"),
                  QStringLiteral("0301100144"), QStringLiteral("0301100152"), QStringLiteral("0301100179"), QStringLiteral("0301100187"),
                  QStringLiteral("0301050120"), QStringLiteral("0301070113"), QStringLiteral("0308010019"), QStringLiteral("0303190019")};
    if (!regras21) l << kProibido;
    return l;
}

TfrmAtendimentoDomiciliar::TfrmAtendimentoDomiciliar(QWidget* parent)
    : TfrmFichaEsus(parent, QStringLiteral("ATEND_DOMICILIAR"), QStringLiteral("FICHA_ATENDIMENTO_DOMICILIAR"), TCampos())
{
    setObjectName(QStringLiteral("frmAtendimentoDomiciliar"));
    setWindowTitle(QStringLiteral("Atendimento Domiciliar"));
    // The placeholder is the unit, set in FormShow before the base class takes over.
    cdsFicha->CommandText = QStringLiteral("select * from ATEND_DOMICILIAR where COD_UNIDADE = ? order by DATA_FICHA, COD");
    cdsFicha->UpdateTableName = QStringLiteral("ATEND_DOMICILIAR");
    // The VIEW_ columns come from joined tables and do not exist in the table being updated.
    // Taking them out of the update keeps them for display without their being written. It hangs
    // on AfterOpen because the field list is walked once the dataset is open.
    auto semVisao = [](TClientDataSet& ds) {
        for (const auto& f : ds.Fields())
            if (f->FieldName.startsWith(QLatin1String("VIEW_"), Qt::CaseInsensitive)) f->InUpdate = false;
    };
    cdsCondicoes = new TClientDataSet(this, QStringLiteral("cdsCondicoes"));
    cdsCondicoes->CommandText = QStringLiteral(
        "select c.COD_ATEND_DOMICILIAR, c.COD_CONDICAO_AVALIADA, s.DESCRICAO as VIEW_DESCRICAO from ATEND_DOMICILIAR_COND_AVAL c "
        "join CONDICAO_AVALIADA_SAD s on s.COD = c.COD_CONDICAO_AVALIADA where c.COD_ATEND_DOMICILIAR = ? order by 3");
    cdsCondicoes->UpdateTableName = QStringLiteral("ATEND_DOMICILIAR_COND_AVAL");
    // The sheet and the condition together identify a row, as the link table is read here without
    // a code of its own.
    cdsCondicoes->SetKeyFields({QStringLiteral("COD_ATEND_DOMICILIAR"), QStringLiteral("COD_CONDICAO_AVALIADA")});
    cdsCondicoes->AfterOpen = semVisao;
    // Both procedure lists read the same table and differ in the letter put in place of %1: S for
    // the main list, N for the others.
    const QString sqlProc = QStringLiteral(
        "select d.COD_ATEND_DOMICILIAR, d.COD_PROCEDIMENTO, d.LISTA_PRINCIPAL, p.CODIGO as VIEW_CODIGO, p.NOME as VIEW_NOME "
        "from ATEND_DOMICILIAR_PROCEDIMENTO d join PROCEDNOVO p on p.ID_PROCEDNOVO = d.COD_PROCEDIMENTO "
        "where d.COD_ATEND_DOMICILIAR = ? and d.LISTA_PRINCIPAL = '%1' order by p.NOME");
    cdsProcedimentos = new TClientDataSet(this, QStringLiteral("cdsProcedimentos"));
    cdsProcedimentos->CommandText = sqlProc.arg(QLatin1Char('S'));
    cdsOutrosProced = new TClientDataSet(this, QStringLiteral("cdsOutrosProced"));
    cdsOutrosProced->CommandText = sqlProc.arg(QLatin1Char('N'));
    for (TClientDataSet* ds : {cdsProcedimentos, cdsOutrosProced}) {
        ds->UpdateTableName = QStringLiteral("ATEND_DOMICILIAR_PROCEDIMENTO");
        // LISTA_PRINCIPAL is not part of the key, so a procedure stands for one row of the sheet
        // whichever list holds it. The two pickers offer separate sets of codes, which fits this
        // key.
        ds->SetKeyFields({QStringLiteral("COD_ATEND_DOMICILIAR"), QStringLiteral("COD_PROCEDIMENTO")});
        ds->AfterOpen = semVisao;
    }
    m_textos.codigoGerado = S("Ficha de Atendimento domiciliar foi gerada com o código ");
    m_textos.erroGravar = S("Erro ao gravar Atendimento domiciliar!");
    m_textos.naoLocalizado = S("Atendimento domiciliar não localizado!");
    m_textos.exclusaoEmEdicao = S("Não é possível excluir, pois o registro está em edição");
    m_textos.confirmaExclusao = S("Confirma a exclusão da ficha de Atendimento Domiciliar ?");
    m_textos.nomePesquisa = S("Atendimento Domiciliar");
    // The grids and bound controls take the datasets as arguments, so these must have been created
    // by now.
    montaTela();
    AdicionaPesquisaProfissional();
    resize(860, 720);
}

void TfrmAtendimentoDomiciliar::montaTela()
{
    // Builds all that does not depend on the rules. The groups for the kind of attendance and the
    // exit reason are not made here, so handlers that can run before FormShow test those pointers
    // first.
    dblkcbbLocalAtendimento = componente<QComboBox>(this, "dblkcbbLocalAtendimento");
    DataBinding::bindComboBox(dblkcbbLocalAtendimento, cdsFicha, QStringLiteral("COD_LOCAL_ATENDIMENTO"));
    cabecalho->addWidget(rotulo(QStringLiteral("Local de Atend:"), dblkcbbLocalAtendimento, this), 4, 0);
    cabecalho->addWidget(dblkcbbLocalAtendimento, 4, 1, 1, 3);
    auto* g = new QGridLayout;
    corpo->addLayout(g);
    dbedtCodPaciente = EditaCampo(QStringLiteral("COD_PACIENTE"), 18, this);
    // The code is not typed: it comes in through the button beside it, which goes on to copy the
    // patient's data as well.
    dbedtCodPaciente->setEnabled(false);
    dbedtCodPaciente->setMaximumWidth(100);
    btnVincularPaciente = botao<QPushButton>(this, "btnVincularPaciente", QStringLiteral("Vincular paciente cadastrado"));
    auto* lp = new QHBoxLayout;
    lp->addWidget(dbedtCodPaciente);
    lp->addWidget(btnVincularPaciente);
    lp->addStretch();
    g->addWidget(rotulo(QStringLiteral("Paciente"), dbedtCodPaciente, this), 0, 0);
    g->addLayout(lp, 0, 1, 1, 3);
    dbedtCnsCidadao = EditaCampo(QStringLiteral("CNS_CIDADAO"), 15, this, true);
    g->addWidget(rotulo(S("Nº do Cartão SUS"), dbedtCnsCidadao, this), 1, 0);
    g->addWidget(dbedtCnsCidadao, 1, 1);
    dbedtDataNascimento = DataCampo(QStringLiteral("DATA_NASCIMENTO"), this);
    g->addWidget(rotulo(QStringLiteral("Data de nascimento"), dbedtDataNascimento, this), 1, 2);
    g->addWidget(dbedtDataNascimento, 1, 3);
    dbrgTurno = new TDBGrupoOpcoes(QStringLiteral("Turno"), cdsFicha, QStringLiteral("TURNO"),
                                   {{S("Manhã"), QStringLiteral("M")}, {S("Tarde"), QStringLiteral("T")}, {S("Noite"), QStringLiteral("N")}},
                                   this, 3);
    g->addWidget(dbrgTurno, 2, 0, 1, 2);
    dbrgSexo = new TDBGrupoOpcoes(QStringLiteral("Sexo"), cdsFicha, QStringLiteral("SEXO_CIDADAO"),
                                  {{QStringLiteral("Masculino"), QStringLiteral("M")}, {QStringLiteral("Feminino"), QStringLiteral("F")}}, this, 2);
    g->addWidget(dbrgSexo, 2, 2, 1, 2);

    pgcAtendimento = componente<QTabWidget>(this, "pgcAtendimento");
    // 1. Conditions, CID and CIAP.
    tsCondicoes = new QWidget(pgcAtendimento);
    tsCondicoes->setObjectName(QStringLiteral("tsCondicoes"));
    auto* l1 = new QGridLayout(tsCondicoes);
    dbedtCid = EditaCampo(QStringLiteral("CID"), 10, tsCondicoes);
    // The code has to come from the search. As a read-only edit ignores the erasing keys, the
    // event filter installed below handles Backspace and Delete for both fields.
    dbedtCid->setReadOnly(true);
    sbtnPesqCid = botao<QToolButton>(tsCondicoes, "sbtnPesqCid", QStringLiteral("..."));
    dbedtCiap = EditaCampo(QStringLiteral("CIAP"), 6, tsCondicoes);
    dbedtCiap->setReadOnly(true);
    sbtnPesqCiap = botao<QToolButton>(tsCondicoes, "sbtnPesqCiad", QStringLiteral("..."));
    for (QLineEdit* e : {dbedtCid, dbedtCiap}) e->installEventFilter(this);
    l1->addWidget(rotulo(QStringLiteral("CID"), dbedtCid, tsCondicoes), 0, 0);
    l1->addWidget(dbedtCid, 0, 1);
    l1->addWidget(sbtnPesqCid, 0, 2);
    l1->addWidget(rotulo(QStringLiteral("CIAP"), dbedtCiap, tsCondicoes), 0, 3);
    l1->addWidget(dbedtCiap, 0, 4);
    l1->addWidget(sbtnPesqCiap, 0, 5);
    grdCondicoes = GradeLista(cdsCondicoes, {QStringLiteral("VIEW_DESCRICAO")}, {S("Descrição")}, tsCondicoes, QStringLiteral("grdCondicoes"));
    btnAddCondicaoAvaliada = botao<QPushButton>(tsCondicoes, "btnAddCondicaoAvaliada", QStringLiteral("Adicionar"));
    btnDelCondicaoAvaliada = botao<QPushButton>(tsCondicoes, "btnDelCondicaoAvaliada", QStringLiteral("Excluir"));
    l1->addWidget(grdCondicoes, 1, 0, 3, 5);
    l1->addWidget(btnAddCondicaoAvaliada, 1, 5);
    l1->addWidget(btnDelCondicaoAvaliada, 2, 5);
    pgcAtendimento->addTab(tsCondicoes, S("Condição(ões) avaliada(s)"));
    // 2. Modality, kind and exit.
    tsInfoAtendimento = new QWidget(pgcAtendimento);
    tsInfoAtendimento->setObjectName(QStringLiteral("tsInfoAtendimento"));
    auto* l2 = new QVBoxLayout(tsInfoAtendimento);
    dbrgModalidade = new TDBGrupoOpcoes(QStringLiteral("Modalidade AD"), cdsFicha, QStringLiteral("MODALID_AD"),
                                        {{QStringLiteral("AD 1"), 1}, {QStringLiteral("AD 2"), 2}, {QStringLiteral("AD 3"), 3}}, tsInfoAtendimento, 3);
    l2->addWidget(dbrgModalidade);
    // Starts empty and holds the place between the modality and the check box, so groups built
    // later still appear there.
    m_opcoes = new QVBoxLayout;
    l2->addLayout(m_opcoes);
    dbchkPosObito = new TDBCheckEsus(S(" Início de acompanhamento pós-óbito "), cdsFicha, QStringLiteral("POS_OBITO"), tsInfoAtendimento);
    // With two states a click gives yes or no. NovaFicha writes N, so a new sheet does not start
    // with an undefined value.
    dbchkPosObito->setTristate(false);
    l2->addWidget(dbchkPosObito);
    l2->addStretch();
    pgcAtendimento->addTab(tsInfoAtendimento, QStringLiteral("Info. do Atend."));
    // 3. Procedures.
    tsProcedimentos = new QWidget(pgcAtendimento);
    tsProcedimentos->setObjectName(QStringLiteral("tsProcedimentos"));
    auto* l3 = new QGridLayout(tsProcedimentos);
    const QStringList campos{QStringLiteral("VIEW_CODIGO"), QStringLiteral("VIEW_NOME")};
    const QStringList titulos{QStringLiteral("Procedimento"), S("Descrição")};
    grdProcedimentos = GradeLista(cdsProcedimentos, campos, titulos, tsProcedimentos, QStringLiteral("grdProcedimentos"));
    btnAddProcedimentos = botao<QPushButton>(tsProcedimentos, "btnAddProcedimentos", QStringLiteral("Adicionar"));
    // The two pairs of buttons on this page show the same texts, so the accessible names are what
    // tells them apart for a screen reader.
    btnAddProcedimentos->setAccessibleName(QStringLiteral("Adicionar procedimento"));
    btnDelProcedimentos = botao<QPushButton>(tsProcedimentos, "btnDelProcedimentos", QStringLiteral("Excluir"));
    btnDelProcedimentos->setAccessibleName(QStringLiteral("Excluir procedimento"));
    grdOutrosProced = GradeLista(cdsOutrosProced, campos, titulos, tsProcedimentos, QStringLiteral("grdOutrosProced"));
    btnAddOutrosProced = botao<QPushButton>(tsProcedimentos, "btnAddOutrosProced", QStringLiteral("Adicionar"));
    btnAddOutrosProced->setAccessibleName(QStringLiteral("Adicionar outro procedimento"));
    btnDelOutrosProced = botao<QPushButton>(tsProcedimentos, "btnDelOutrosProced", QStringLiteral("Excluir"));
    btnDelOutrosProced->setAccessibleName(QStringLiteral("Excluir outro procedimento"));
    l3->addWidget(new QLabel(QStringLiteral("Procedimentos"), tsProcedimentos), 0, 0);
    l3->addWidget(grdProcedimentos, 1, 0, 2, 1);
    l3->addWidget(btnAddProcedimentos, 1, 1);
    l3->addWidget(btnDelProcedimentos, 2, 1);
    l3->addWidget(new QLabel(QStringLiteral("Outros procedimentos"), tsProcedimentos), 3, 0);
    l3->addWidget(grdOutrosProced, 4, 0, 2, 1);
    l3->addWidget(btnAddOutrosProced, 4, 1);
    l3->addWidget(btnDelOutrosProced, 5, 1);
    pgcAtendimento->addTab(tsProcedimentos, QStringLiteral("Procedimento(s)"));
    corpo->addWidget(pgcAtendimento, 1);

    connect(btnVincularPaciente, &QPushButton::clicked, this, &TfrmAtendimentoDomiciliar::VinculaPaciente);
    // Whether a patient may be linked depends on the sheet being new, so a change of dataset state
    // has to refresh the button.
    connect(cdsFicha, &TClientDataSet::stateChanged, this, &TfrmAtendimentoDomiciliar::AjustaEdicao);
    connect(btnAddCondicaoAvaliada, &QPushButton::clicked, this, &TfrmAtendimentoDomiciliar::AdicionaCondicoes);
    connect(btnDelCondicaoAvaliada, &QPushButton::clicked, this, [this] { ExcluiLinhaLista(cdsCondicoes); });
    // Both add buttons share one method; the flag picks the list, the query and whether the limit
    // applies.
    connect(btnAddProcedimentos, &QPushButton::clicked, this, [this] { AdicionaProcedimentos(true); });
    connect(btnDelProcedimentos, &QPushButton::clicked, this, [this] { ExcluiLinhaLista(cdsProcedimentos); });
    connect(btnAddOutrosProced, &QPushButton::clicked, this, [this] { AdicionaProcedimentos(false); });
    connect(btnDelOutrosProced, &QPushButton::clicked, this, [this] { ExcluiLinhaLista(cdsOutrosProced); });
    connect(sbtnPesqCid, &QToolButton::clicked, this, &TfrmAtendimentoDomiciliar::PesquisaCID);
    connect(sbtnPesqCiap, &QToolButton::clicked, this, &TfrmAtendimentoDomiciliar::PesquisaCIAP);
    connect(dbchkPosObito, &TDBCheckEsus::alterado, this, &TfrmAtendimentoDomiciliar::dbchkPosObitoClick);
}

// The kinds of attendance and the exit reasons of the rules in force.
void TfrmAtendimentoDomiciliar::montaOpcoes(bool regras21)
{
    // Called on every show, so the old groups go first; otherwise they would pile up in the
    // layout. The connections of a deleted group end with it.
    delete dbrgTipoAtend;
    delete dbrgMotivoSaida;
    // The numbers are what is stored, and they depend on the rules: kind 9 and exits 7 and 9 exist
    // under the newer rules, exit 6 only under the older ones. A stored value with no button here
    // is treated as missing by ValidaFicha, though for the exit reason just under the newer rules.
    QList<QPair<QString, QVariant>> tipos{{QStringLiteral("Programado"), 7}, {S("Não programado"), 8}};
    if (regras21) tipos << qMakePair(S("Visita domiciliar pós-óbito"), QVariant(9));
    QList<QPair<QString, QVariant>> saidas{{S("Alta Clínica da AD"), 1}, {S("Encaminhamento para Atenção Básica(AD1)"), 2},
                                           {S("Alta administrativa da AD"), 3}, {S("Urgência/emergência"), 4},
                                           {S("Internação hospitalar"), 5}};
    if (regras21) saidas << qMakePair(S("Permanência"), QVariant(7)) << qMakePair(S("Óbito"), QVariant(9));
    else saidas << qMakePair(S("Saída por óbito/final de acompanhamento pós-óbito"), QVariant(6));
    dbrgTipoAtend = new TDBGrupoOpcoes(QStringLiteral(" Tipo de Atendimento "), cdsFicha, QStringLiteral("TIPO_ATENDIMENTO"), tipos,
                                       tsInfoAtendimento, tipos.size());
    dbrgMotivoSaida = new TDBGrupoOpcoes(S(" Conduta/Motivo de saída"), cdsFicha, QStringLiteral("MOTIVO_SAIDA"), saidas,
                                         tsInfoAtendimento, 2);
    m_opcoes->addWidget(dbrgTipoAtend);
    m_opcoes->addWidget(dbrgMotivoSaida);
    // Connected here and not in montaTela because each call makes a new group.
    connect(dbrgTipoAtend, &TDBGrupoOpcoes::alterado, this, &TfrmAtendimentoDomiciliar::dbrgTipoAtendChange);
    // Under the newer rules the visit after a death is a kind of attendance of its own, 9, so the
    // separate mark is hidden.
    dbchkPosObito->setVisible(!regras21);
}

void TfrmAtendimentoDomiciliar::FormShow(QObject* Sender)
{
    // The groups and the unit parameter must be ready before the base class shows the form, since
    // moving to a record uses them. The last call sets the modality from the kind already stored,
    // without waiting for a change by the user.
    montaOpcoes(RegrasFichaEsus::Regras21());
    cdsFicha->SetParams({dmConexao->CodigoUnidade.toInt()});
    TfrmFichaEsus::FormShow(Sender);
    dbrgTipoAtendChange();
}

// Names, for each child list, the column that points to the sheet. A new list belongs here and
// also in Aplica, which keeps its own set of datasets to save.
QList<QPair<TClientDataSet*, QString>> TfrmAtendimentoDomiciliar::ListasFilhas() const
{
    return {{cdsCondicoes, QStringLiteral("COD_ATEND_DOMICILIAR")},
            {cdsProcedimentos, QStringLiteral("COD_ATEND_DOMICILIAR")},
            {cdsOutrosProced, QStringLiteral("COD_ATEND_DOMICILIAR")}};
}

// The base call comes first so that the value lands in the new record and not in the one shown
// before.
void TfrmAtendimentoDomiciliar::NovaFicha()
{
    TfrmFichaEsus::NovaFicha();
    cdsFicha->SetValue(QStringLiteral("POS_OBITO"), QStringLiteral("N"));
}

void TfrmAtendimentoDomiciliar::MostraPrimeiraAba() { pgcAtendimento->setCurrentWidget(tsCondicoes); }

// The lists are reopened for the record now current, then the states are worked out from its
// values. The last two calls are the handlers the user's clicks also run, so moving and clicking
// follow the same rules.
void TfrmAtendimentoDomiciliar::AoMover()
{
    AbreListasFilhas();
    AbreLocaisAtendimento(dblkcbbLocalAtendimento, QStringLiteral("COD_LOCAL_ATENDIMENTO"));
    AjustaEdicao();
    dbrgTipoAtendChange();
    dbchkPosObitoClick();
}

void TfrmAtendimentoDomiciliar::AjustaEdicao() { btnVincularPaciente->setEnabled(FichaNova()); }

void TfrmAtendimentoDomiciliar::dbrgTipoAtendChange()
{
    // Returns early while the group has not been built.
    if (!dbrgTipoAtend) return;
    // Kind 9 takes no modality, in line with ValidaFicha, which asks for one with the other kinds.
    // An empty value converts to 0, so the group stays enabled until a kind is chosen.
    dbrgModalidade->setEnabled(dbrgTipoAtend->Valor().toInt() != 9);
}

void TfrmAtendimentoDomiciliar::dbchkPosObitoClick()
{
    // The link between the mark and the exit reason belongs to the older rules and needs an open
    // dataset. In the other cases the group is enabled again, so a state left by an earlier record
    // does not remain.
    if (!dbrgMotivoSaida || Regras21() || !cdsFicha->Active()) {
        if (dbrgMotivoSaida) dbrgMotivoSaida->setEnabled(true);
        return;
    }
    const bool posObito = CampoTexto(QStringLiteral("POS_OBITO")) == QLatin1String("S");
    // The reason is cleared only during editing and only if filled, so browsing does not alter a
    // record. With the mark at S and reason 3, editing empties the reason; merely viewing the
    // sheet keeps the 3 and disables the group.
    if (posObito && EmEdicao() && !CampoTexto(QStringLiteral("MOTIVO_SAIDA")).isEmpty()) cdsFicha->FieldByName(QStringLiteral("MOTIVO_SAIDA"))->Clear();
    dbrgMotivoSaida->setEnabled(!posObito);
}

// Backspace or Delete on the CID or CIAP empties it.
bool TfrmAtendimentoDomiciliar::eventFilter(QObject* watched, QEvent* event)
{
    // The key is taken here because the edits are read-only. The record enters editing before the
    // field is cleared, and returning true stops the key from going further. With the dataset
    // closed the event goes to the base class.
    if ((watched == dbedtCid || watched == dbedtCiap) && event->type() == QEvent::KeyPress && cdsFicha->Active()) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Backspace || k == Qt::Key_Delete) {
            EditaSeNecessario();
            cdsFicha->FieldByName(watched == dbedtCid ? QStringLiteral("CID") : QStringLiteral("CIAP"))->Clear();
            return true;
        }
    }
    return TfrmFichaEsus::eventFilter(watched, event);
}

void TfrmAtendimentoDomiciliar::VinculaPaciente()
{
    // The button is already disabled for a saved sheet; the test is repeated here so that the
    // method keeps the rule by itself.
    if (!FichaNova()) return;
    QString codigo;
    PesquisaPacientes()->Pesquisa(codigo);
    // The search hands its answer back in codigo. Empty or non-numeric text converts to 0, so
    // leaving without a choice changes nothing.
    if (codigo.trimmed().toLongLong() > 0) TomaPaciente(codigo.toLongLong());
}

void TfrmAtendimentoDomiciliar::TomaPaciente(qint64 codigo)
{
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select CODI_PACIENTES, NSUS, NASC_PACIENTES, SEXO_PACIENTES from PACIENTES where CODI_PACIENTES = ?"), {codigo});
    // The sheet is left untouched if the patient is not found or the sheet is no longer new.
    if (linhas.isEmpty() || !FichaNova()) return;
    const QVariantList& p = linhas.front();
    cdsFicha->SetValue(QStringLiteral("COD_PACIENTE"), p.value(0));
    // Cut to 15 characters, the length the card number edit accepts.
    cdsFicha->SetValue(QStringLiteral("CNS_CIDADAO"), p.value(1).toString().trimmed().left(15));
    cdsFicha->SetValue(QStringLiteral("DATA_NASCIMENTO"), p.value(2));
    const QString sexo = p.value(3).toString().trimmed().toUpper();
    // Spaces and letter case are dealt with above, so " f " becomes F. Anything other than F or M
    // is stored as null, and ValidaFicha then asks for the sex.
    cdsFicha->SetValue(QStringLiteral("SEXO_CIDADAO"), sexo == QLatin1String("F") || sexo == QLatin1String("M") ? QVariant(sexo) : QVariant());
}

void TfrmAtendimentoDomiciliar::AdicionaCondicoes()
{
    AdicionaCondicoesSAD(cdsCondicoes, QStringLiteral("COD_ATEND_DOMICILIAR"), QStringLiteral("COD_CONDICAO_AVALIADA"));
}

// The limit applies to the other procedures alone and is tested twice: before the picker opens, to
// spare a useless choice, and again with the number of rows picked. The second refusal is for the
// whole choice: with room for two, picking three adds none.
void TfrmAtendimentoDomiciliar::AdicionaProcedimentos(bool principal)
{
    if (!cdsFicha->Active()) return;
    TClientDataSet* lista = principal ? cdsProcedimentos : cdsOutrosProced;
    const QString excesso = QStringLiteral("Não é permitido inserir mais de ") + QString::number(kMaxOutros)
                            + QStringLiteral(" registros na lista de Outros procedimentos.");
    if (!principal && cdsOutrosProced->RecordCount() >= kMaxOutros) {
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Outros procedimentos"), excesso);
        return;
    }
    const QString fixos = listaSql(ProcedimentosFixos(Regras21()));
    // The main picker takes the fixed codes whether or not they are active. The other one leaves
    // them out and asks for an active code starting with 01 to 04, the same groups that
    // ProcedimentoNaoPermitido accepts when the sheet is checked.
    const QString sql = principal ? QStringLiteral("select ID_PROCEDNOVO, CODIGO, NOME from PROCEDNOVO where CODIGO in (") + fixos
                                        + QStringLiteral(") order by NOME")
                                  : QStringLiteral("select ID_PROCEDNOVO, CODIGO, NOME from PROCEDNOVO where CODIGO not in (") + fixos
                                        + QStringLiteral(", '") + kProibido
                                        + QStringLiteral("') and substring(CODIGO from 1 for 2) in ('01', '02', '03', '04') and ATIVO = 'S' "
                                                         "order by NOME");
    TArrayFields campos;
    // The order of these fields is the order of the parts in a returned line, read below by
    // position: 0 is the id, 1 the code, 2 the name.
    campos.push_back({QStringLiteral("id_proced"), QStringLiteral("ID_PROCEDNOVO"), false, false, true});
    campos.push_back({QStringLiteral("Código"), QStringLiteral("CODIGO"), true, true, true});
    campos.push_back({QStringLiteral("Nome"), QStringLiteral("NOME"), true, true, true});
    const QStringList linhas =
        TfrmMultiSelect::Seleciona(this, &dmConexao->SQLConexao, QStringLiteral("Adicionar procedimento(s)"), campos, sql, TRecRegPreSelec{}, 1);
    if (linhas.isEmpty()) return;
    if (!principal && cdsOutrosProced->RecordCount() + linhas.size() > kMaxOutros) {
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Outros procedimentos"), excesso);
        return;
    }
    const int campo = lista->FieldByName(QStringLiteral("COD_PROCEDIMENTO"))->Index();
    // Collects the ids already listed. An id is also added as soon as it is taken, so a procedure
    // picked again, or twice in one choice, is stored once.
    QSet<qint64> existentes;
    for (int i = 0; i < lista->RecordCount(); ++i) existentes.insert(lista->RowValue(i, campo).toLongLong());
    // Comes after the checks that can still refuse, so a cancelled or refused choice does not put
    // the sheet into editing.
    EditaSeNecessario();
    for (const QString& l : linhas) {
        // A line such as 12;CODE;NAME splits at the semicolons. The name is read from the third
        // part to the end, so one that contains a semicolon stays whole.
        const qint64 id = l.section(QLatin1Char(';'), 0, 0).toLongLong();
        if (existentes.contains(id)) continue;
        existentes.insert(id);
        lista->Append();
        lista->SetValue(QStringLiteral("COD_ATEND_DOMICILIAR"), cdsFicha->Value(QStringLiteral("COD")));
        lista->SetValue(QStringLiteral("COD_PROCEDIMENTO"), id);
        lista->SetValue(QStringLiteral("LISTA_PRINCIPAL"), principal ? QStringLiteral("S") : QStringLiteral("N"));
        // These two serve the grid until the list is read again; semVisao keeps them out of the
        // update.
        lista->SetValue(QStringLiteral("VIEW_CODIGO"), l.section(QLatin1Char(';'), 1, 1));
        lista->SetValue(QStringLiteral("VIEW_NOME"), l.section(QLatin1Char(';'), 2));
        lista->Post();
    }
}

void TfrmAtendimentoDomiciliar::PesquisaCID()
{
    const QString codigo = PesquisaCodigoCID();
    // No choice leaves the sheet as it was and does not start editing.
    if (codigo.isEmpty()) return;
    EditaSeNecessario();
    cdsFicha->SetValue(QStringLiteral("CID"), codigo);
    dbedtCiap->setFocus(Qt::OtherFocusReason);
}

void TfrmAtendimentoDomiciliar::PesquisaCIAP()
{
    // The search follows the sex already on the sheet, so filling that in first narrows the list.
    // With no sex, no such condition is added.
    const QString sexo = CampoTexto(QStringLiteral("SEXO_CIDADAO"));
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("CODIGO_CIAP"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), QStringLiteral("E"), 300);
    QString sql = QStringLiteral("select CODIGO_CIAP, DESCRICAO from CONDICAO_AVALIADA where CODIGO_CIAP not starting with 'ABP'");
    if (sexo == QLatin1String("M") || sexo == QLatin1String("F")) {
        // Leaves out the codes meant for the other sex. For M the parameter is F: codes without a
        // restriction and those marked M pass, those marked F do not. ValidaFicha tests this
        // again, as the sex can change after the choice.
        sql += QStringLiteral(" and (coalesce(trim(DISP_SEXO), '') = '' or DISP_SEXO <> ?)");
        p->Parametros = {sexo == QLatin1String("M") ? QStringLiteral("F") : QStringLiteral("M")};
    }
    // The order clause is added last because the condition on the sex may or may not have been
    // appended before it.
    const QString codigo = p->Pesquisa(QStringLiteral("CIAP"), QStringLiteral("CODIGO_CIAP"), QStringLiteral("DESCRICAO"),
                                       sql + QStringLiteral(" order by DESCRICAO"), false);
    if (codigo.isEmpty()) return;
    EditaSeNecessario();
    cdsFicha->SetValue(QStringLiteral("CIAP"), codigo);
    dbedtCiap->setFocus(Qt::OtherFocusReason);
}

// Looks through the rows in order and returns the first refused one as code and name joined by a
// dash, or an empty string when all pass. It reads the dataset by row number, so the current row
// of the grid does not move.
QString TfrmAtendimentoDomiciliar::ProcedimentoNaoPermitido() const
{
    const int fc = cdsOutrosProced->FieldByName(QStringLiteral("VIEW_CODIGO"))->Index();
    const int fn = cdsOutrosProced->FieldByName(QStringLiteral("VIEW_NOME"))->Index();
    for (int i = 0; i < cdsOutrosProced->RecordCount(); ++i) {
        const QString codigo = cdsOutrosProced->RowValue(i, fc).toString().trimmed();
        const QString inicio = codigo.left(2).toUpper();
        const bool grupo = inicio == QLatin1String("01") || inicio == QLatin1String("02") || inicio == QLatin1String("03")
                           || inicio == QLatin1String("04");
        // A code starting with 05 is refused for its group; kProibido starts with 03 and so needs
        // a test of its own.
        if (!grupo || codigo == kProibido) return codigo + QLatin1Char('-') + cdsOutrosProced->RowValue(i, fn).toString().trimmed();
    }
    return QString();
}

// Gives the number and the caption for messages, such as 9-Visita domiciliar pós-óbito. If the
// value has no button the caption is left out and the dash remains.
QString TfrmAtendimentoDomiciliar::textoTipo() const
{
    const QVariant tipo = dbrgTipoAtend ? dbrgTipoAtend->Valor() : QVariant();
    QRadioButton* b = dbrgTipoAtend ? dbrgTipoAtend->Botao(tipo) : nullptr;
    return tipo.toString() + QLatin1Char('-') + (b ? b->text() : QString());
}

QString TfrmAtendimentoDomiciliar::ExecutaPesquisaFichas()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NOME_PACIENTES"), QStringLiteral("Nome do Paciente"), QStringLiteral("E"), 280);
    p->AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Nome do Profissional"), QStringLiteral("E"), 280);
    p->AdicionaColuna(QStringLiteral("DATA_FICHA"), QStringLiteral("Data do cadastro"), QStringLiteral("C"), 120);
    // The same unit as in cdsFicha, so the search covers the sheets this form works with.
    p->Parametros = {dmConexao->CodigoUnidade.toInt()};
    // The left join keeps sheets that have no linked patient, with the name empty; the
    // professional, joined without left, must exist for a sheet to appear.
    return p->Pesquisa(S("Atendimento Domiciliar"), QStringLiteral("COD"), QStringLiteral("NOME"),
                       QStringLiteral("select a.COD, p.NOME_PACIENTES, f.NOME, a.DATA_FICHA from ATEND_DOMICILIAR a "
                                      "join FUNCIONARIOS f on f.COD = a.COD_PROFISSIONAL "
                                      "left join PACIENTES p on p.CODI_PACIENTES = a.COD_PACIENTE where a.COD_UNIDADE = ? "
                                      "order by a.DATA_FICHA, a.COD"),
                       false);
}

// Adds to erros instead of stopping at the first problem, so the user sees them together. Each
// entry names the control concerned and, where it lies on a tab, its page. FormShow must have run
// before, because both option groups are used here without a null test.
void TfrmAtendimentoDomiciliar::ValidaFicha(TListaErrosFicha& erros)
{
    LimpaControleAtivo();   // the first field named gets the focus
    // Closes a row still being edited in a list, so that the counts and empty tests below work on
    // settled rows.
    for (TClientDataSet* ds : {cdsCondicoes, cdsProcedimentos, cdsOutrosProced}) ds->CheckBrowseMode();
    const QDate dataFicha = CampoData(QStringLiteral("DATA_FICHA"));
    // 1. 2.
    RegrasFichaEsus::TTextosData t;
    // The split texts are the two halves of one sentence, with room for a number of days between
    // them. There is one pair for a new sheet and one for a saved sheet.
    t.vazia = QStringLiteral("Informe a data da ficha");
    t.posterior = QStringLiteral("Data da ficha não pode ser posterior a data atual");
    t.anteriorNovaInicio = QStringLiteral("Data da ficha não pode ser anterior a ");
    t.anteriorNovaFim = QStringLiteral(" dias da data atual ");
    t.anteriorSalvaInicio = QStringLiteral("Data da ficha não pode ser a ");
    t.anteriorSalvaFim = QStringLiteral(" dias do lançamento ");
    ValidaCabecalho(erros, t, QStringLiteral("Informe o profissional"), QStringLiteral("Informe o CBO do profissional"),
                    S("O CBO do profissional selecionado não é permitido para a ficha de atendimento domiciliar"));
    // 3. The CIAP must suit the sex (the code reaches the count bound).
    const QString ciap = CampoTexto(QStringLiteral("CIAP"));
    const QString sexo = CampoTexto(QStringLiteral("SEXO_CIDADAO"));
    if (!ciap.isEmpty() && (sexo == QLatin1String("M") || sexo == QLatin1String("F"))) {
        // A count of 0 covers three cases under one message: the code does not exist, it starts
        // with ABP, or it is meant for the other sex. With no sex on the sheet the test is
        // skipped, and the missing sex is reported further down.
        const int n = dmConexao->SQLConexao
                          .selectValue(QStringLiteral("select count(*) from CONDICAO_AVALIADA where CODIGO_CIAP = ? and CODIGO_CIAP not "
                                                      "starting with 'ABP' and (coalesce(trim(DISP_SEXO), '') = '' or DISP_SEXO = ?)"),
                                       {ciap, sexo})
                          .toInt();
        if (n == 0) erros.Adiciona(S("CIAP inválido para o sexo selecionado."), dbedtCiap, tsCondicoes);
    }
    // 4. 5.
    const QString cns = CampoTexto(QStringLiteral("CNS_CIDADAO"));
    // The card number is optional: an empty one passes, a filled one must be valid.
    if (!cns.isEmpty() && !TFuncaoGeral::ValidaCNS(cns)) erros.Adiciona(S("Cartão SUS do cidadão digitado é inválido"), dbedtCnsCidadao);
    const QDate nascimento = CampoData(QStringLiteral("DATA_NASCIMENTO"));
    // The chain gives at most one error for the birth date. Today comes from the server, so a
    // wrong clock on the workstation does not matter. The last two tests need a valid sheet date
    // and are skipped without one; there a birth on the day of attendance passes, and so does one
    // exactly on the limit.
    if (!nascimento.isValid())
        erros.Adiciona(S("Informe a data de nascimento do cidadão"), dbedtDataNascimento);
    else if (nascimento > TFuncaoGeral::DataHoraServidor().date())
        erros.Adiciona(S("A data de nascimento do cidadão não pode ser maior que a data atual"), dbedtDataNascimento);
    else if (dataFicha.isValid() && nascimento > dataFicha)
        erros.Adiciona(S("A data de nascimento do cidadão não pode posterior a data de atendimento"), dbedtDataNascimento);
    else if (dataFicha.isValid() && nascimento < RegrasFichaEsus::LimiteNascimento(dataFicha))
        erros.Adiciona(S("A data de nascimento do paciente não pode ser anterior a 130 anos a partir de atendimento"), dbedtDataNascimento);
    // 6.
    if (CampoTexto(QStringLiteral("TURNO")).isEmpty()) erros.Adiciona(QStringLiteral("Informe o turno"), dbrgTurno);
    if (sexo.isEmpty()) erros.Adiciona(S("Informe o sexo do cidadão"), dbrgSexo);
    if (dblkcbbLocalAtendimento->currentIndex() < 0) erros.Adiciona(S("Informe o local de atendimento"), dblkcbbLocalAtendimento);
    // 7. A stored kind the current list lacks counts as none.
    const QVariant tipo = dbrgTipoAtend->Valor();
    // Kind 9 stored under the newer rules has no button under the older ones, so it is asked for
    // again.
    const bool tipoValido = !tipo.isNull() && dbrgTipoAtend->Botao(tipo);
    if (!tipoValido) {
        erros.Adiciona(QStringLiteral("Informe o Tipo de Atendimento"), dbrgTipoAtend, tsInfoAtendimento);
    } else if (tipo.toInt() != 9 && CampoTexto(QStringLiteral("MODALID_AD")).isEmpty()) {
        // Kind 9 turns the requirements round: the modality is not asked for, but the conditions
        // here and the main procedures further down must be empty. The other kinds need the
        // modality.
        erros.Adiciona(QStringLiteral("Informe a Modalidade AD"), dbrgModalidade, tsInfoAtendimento);
    } else if (tipo.toInt() == 9 && !cdsCondicoes->IsEmpty()) {
        erros.Adiciona(QStringLiteral("Para tipo de atendimento ") + textoTipo() + S(" não pode(m) ser informada(s) Condição(ões) avaliada(s)"),
                       grdCondicoes, tsCondicoes);
    }
    // 8.
    if (Regras21() && (dbrgMotivoSaida->Valor().isNull() || !dbrgMotivoSaida->Botao(dbrgMotivoSaida->Valor())))
        erros.Adiciona(S("Informe a Conduta/Motivo de saída"), dbrgMotivoSaida, tsInfoAtendimento);
    // 9.
    if (tipoValido && tipo.toInt() == 9 && !cdsProcedimentos->IsEmpty())
        erros.Adiciona(QStringLiteral("Para tipo de atendimento ") + textoTipo() + S(" não pode(m) ser informado(s) Procedimento(s)"),
                       grdProcedimentos, tsProcedimentos);
    // 10.
    if (cdsOutrosProced->RecordCount() > kMaxOutros) {
        // Repeats the limit kept when adding, since rows may also come from a sheet already
        // stored. With too many rows this is the one error given for the list; the codes are
        // checked once the number fits.
        erros.Adiciona(S("Número máximo de ") + QString::number(kMaxOutros) + S(" registros foi excedido na lista de Outros procedimentos."),
                       grdOutrosProced, tsProcedimentos);
    } else if (const QString recusado = ProcedimentoNaoPermitido(); !recusado.isEmpty()) {
        erros.Adiciona(S("O procedimento ") + recusado + S(" não é permitido na lista de Outros Procedimentos do Atendimento Domiciliar"),
                       grdOutrosProced, tsProcedimentos);
    }
}

// The sheet, its three lists and the linked patient's birth date, sex and
// card number in one transaction: a refused sheet leaves the patient as it was.
void TfrmAtendimentoDomiciliar::Aplica()
{
    // The sheet heads the list because the rows of the other three carry its code.
    QList<TClientDataSet*> listas{cdsFicha, cdsCondicoes, cdsProcedimentos, cdsOutrosProced};
    for (TClientDataSet* ds : listas) ds->CheckBrowseMode();
    // Holds the audit entries back until the outcome is known: Grava is called after the commit
    // and Descarta on failure, so a change that was undone leaves no entry.
    TAuditoriaAdiada auditoria;
    bool nomeRecusado = false;
    std::unique_ptr<TClientDataSet> paciente =
        PreparaPacienteFicha(cdsFicha->Value(QStringLiteral("COD_PACIENTE")).toLongLong(),
                             {{QStringLiteral("NASC_PACIENTES"), cdsFicha->Value(QStringLiteral("DATA_NASCIMENTO"))},
                              {QStringLiteral("SEXO_PACIENTES"), cdsFicha->Value(QStringLiteral("SEXO_CIDADAO"))},
                              {QStringLiteral("NSUS"), cdsFicha->Value(QStringLiteral("CNS_CIDADAO"))}},
                             nomeRecusado);
    // A null pointer means there is no patient to update. The list keeps a plain pointer, so the
    // owner is declared before aplicacao and is therefore destroyed after it.
    if (paciente) listas << paciente.get();
    auto tr = dmConexao->SQLConexao.startTransaction();
    TPendingApply aplicacao;
    try {
        // All the datasets go through the same transaction, so an error in any of them undoes the
        // rest.
        aplicacao.Apply(*tr, listas);
        tr->commit();
    } catch (...) {
        try {
            // The commit itself may have failed, hence the test for a transaction still open. An
            // error in the rollback is swallowed so that the caller receives the first one, which
            // tells why the save failed.
            if (tr->isActive()) tr->rollback();
        } catch (...) {
        }
        auditoria.Descarta();
        throw;
    }
    // Reached only after the database has committed. On failure the exception leaves before this
    // line, so the datasets are not told that their changes were saved.
    aplicacao.Commit();
    try {
        // The sheet is already stored at this point. A database error in the audit is therefore
        // logged and not raised, since raising it would make a completed save look like a failed
        // one.
        auditoria.Grava();
    } catch (const DbError& e) {
        TfrmCustomBase::RegistraErro(QStringLiteral("Auditoria do paciente não gravada no banco de log."), &e);
    }
}
