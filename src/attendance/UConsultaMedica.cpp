/*
 * Builds and runs the consultation window: the constructor creates the datasets and widgets,
 * FormShow reads the settings and opens the list, and leaving the doctor, reception or
 * consultation edit then drives the flow through eventFilter. m_consultas keeps the ordered codes
 * and loads the current row into cdsConsulta; from there CarregaConsulta follows CODREP to the
 * reception in cdsRecepcao, and through it to the patient and the dependent lists. SalvaPendencias
 * is the common gate before moving to other data: it checks, hands the datasets and texts to
 * TGravacaoConsulta and clears the screen, so callers read what they need from the edits
 * beforehand. A new consultation is recognised by the insert state of cdsConsulta, and its code is
 * provisional until the save has finished.
 */
#include "UConsultaMedica.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "UFuncaoGeralDatas.h"
#include "UFuncaoLocal.h"
#include "UGravacaoConsulta.h"
#include "ReportGenerator.h"
#include "ULayout.h"
#include "UPesqConsMedica.h"
#include "UPesqRecepcoes.h"
#include "URecepcaoRegras.h"
#include "UPesq_Generica.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmConsultaMedica);

namespace {

const QString F_COD = QStringLiteral("COD");
const QString F_CODREP = QStringLiteral("CODREP");
const QString LINHA_FECHO = QStringLiteral("---------------------------------");

// The session's date comes from dmGeral; the machine's date stands in when that module does not
// exist.
QDate dataSessao() { return dmGeral ? dmGeral->DataSessao : QDate::currentDate(); }
QString usuario() { return dmGeral ? dmGeral->CodigoUsuario : QString(); }
QString unidadeSessao() { return dmConexao ? dmConexao->CodigoUnidade : QString(); }

// Covers both edit and insert, and accepts a null dataset as not being edited.
bool emEdicao(TClientDataSet* ds)
{
    return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert);
}

// Wider than emEdicao: rows already posted but not yet written to the database also count, which
// is what decides whether there is work to save.
bool pendente(TClientDataSet* ds) { return ds && ds->Active() && (emEdicao(ds) || ds->ChangeCount() > 0); }

// A number as the record texts show it: no trailing zeros, decimal comma.
QString numero(const QVariant& v)
{
    // A null shows as nothing rather than as 0, so an unmeasured value is not mistaken for a
    // measured zero. 70.5 gives "70,5".
    if (v.isNull()) return QString();
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', QLocale::FloatingPointShortest);
}

// A null or invalid date gives an empty text, as QDate formats an invalid date to nothing.
QString textoData(const QVariant& v) { return v.toDate().toString(QStringLiteral("dd/MM/yyyy")); }

// Reads a code from an edit: " 12 " gives 12, while an empty text, "12a" or a number too large for
// 64 bits gives 0. Callers use 0 as "no code", so it goes into queries as a value meant to match
// no row.
qint64 codigoDe(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// Closes before changing the parameter, so the query runs again with the new value. It suits
// queries with exactly one placeholder, since the parameter list is replaced by this single value.
void reabre(TClientDataSet* ds, const QVariant& parametro)
{
    ds->Close();
    ds->SetParams({parametro});
    ds->Open();
}

// The search buttons take no focus. A click therefore leaves the focus in the edit beside it and
// does not run that edit's exit check on a half-typed code before the search opens.
QToolButton* botaoPesquisa(QWidget* pai, const char* nome)
{
    auto* b = componente<QToolButton>(pai, nome);
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QPlainTextEdit* memo(QWidget* pai, const char* nome, bool leitura = false)
{
    auto* m = componente<QPlainTextEdit>(pai, nome);
    m->setReadOnly(leitura);
    return m;
}

} // namespace

// ---------------------------------------------------------------- creation

TfrmConsultaMedica::TfrmConsultaMedica(QWidget* parent) : TfrmCustomBase(parent)
{
    // This name also identifies the form to the report generator, which receives objectName() when
    // a document is printed.
    setObjectName(QStringLiteral("frmConsultaMedica"));
    setWindowTitle(QStringLiteral("Consulta"));
    // The datasets must exist before the screen is built: the table models and the edit bindings
    // made in montaTela take their pointers.
    criaDataSets();
    montaTela();
    // FormCreate: the latest competence of the service table.
    try {
        // AbreSQL2 leaves its result in the shared dmGeral->SDS2, so the value is copied out at
        // once. A table without rows gives an empty competence, and the service and classification
        // searches then do nothing.
        TFuncaoGeral::AbreSQL2(QStringLiteral("select max(pr.competencia) comp from procednovo_serv_clas pr"));
        CompetenciaTabela = dmGeral->SDS2->IsEmpty() ? QString() : dmGeral->SDS2->Fields().front()->AsString();
    } catch (const DbError&) {
        // If the table cannot be read, the current month is used, in the same year-and-month form,
        // such as "202403".
        CompetenciaTabela = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    }
}

TfrmConsultaMedica::~TfrmConsultaMedica() = default;

// Creates the datasets with their queries but opens none of them. Most take one parameter, the
// code of the consultation, the reception or the patient, which reabre supplies when a
// consultation is loaded.
void TfrmConsultaMedica::criaDataSets()
{
    DbConnection* c = dmConexao ? &dmConexao->SQLConexao : nullptr;
    // The table name is given apart because many of these queries join others for display; it
    // tells the dataset which table its changes belong to. Where it is omitted, no update table is
    // set here.
    auto cria = [&](const char* nome, const QString& sql, const QString& tabela = QString()) {
        auto* ds = new TClientDataSet(this, QLatin1String(nome));
        ds->SetConnection(c);
        ds->CommandText = sql;
        if (!tabela.isEmpty()) ds->UpdateTableName = tabela;
        return ds;
    };
    cdsConsulta = cria("cdsConsulta", QStringLiteral("select * from consultanovo where cod = ?"));
    cdsConsulta->UpdateTableName = QStringLiteral("CONSULTANOVO");
    cdsConsulta->SetKeyFields({F_COD});
    cdsConsulta->SetParams({QVariant(qint64(-1))});
    // The list of codes and the row dataset work as a pair: moving in m_consultas and then calling
    // CarregaLinha brings the matching row into cdsConsulta. Moving without that call would leave
    // the earlier row loaded.
    m_consultas = std::make_unique<TListaChaves>(cdsConsulta);
    cdsRecepcao = cria("cdsRecepcao",
                       QStringLiteral("select a.*, p.nome_pacientes, p.nasc_pacientes, p.fone_pacientes, p.nsus, "
                                      "p.sexo_pacientes, p.codi_cidades, p.falecido, p.dtfalecido "
                                      "from atendnovo a join pacientes p on p.codi_pacientes = a.pac where a.cod = ?"),
                       QStringLiteral("ATENDNOVO"));
    // NOME comes from the joined procedure table so that the grid can show it; btnInclProcedClick
    // fills it by hand for rows not yet read back from the database.
    cdsProced = cria("cdsProced",
                     QStringLiteral("select ap.codigo, ap.codat, ap.func, ap.codcbo, ap.codproced, ap.cid10, ap.exc, "
                                    "ap.usuario_cod, ap.id_servico, ap.id_classificacao, p.nome "
                                    "from atprocednovo ap left join procednovo p on p.codigo = ap.codproced "
                                    "where ap.codat = ? order by ap.codigo"),
                     QStringLiteral("ATPROCEDNOVO"));
    // New procedure rows take their key from this generator, which is also the table and key
    // FormShow may bring up to date through AjustaGenerator.
    cdsProced->SetKeyGenerator(QStringLiteral("CODIGO"), QStringLiteral("GEN_ATPROCEDNOVO"));
    cdsListaExames = cria("cdsListaExames",
                          QStringLiteral("select r.cod_consulta, r.cod_medico, r.cod_paciente, r.cod_exame, t.descricao "
                                         "from requisicao_exame r left join tipo_exame t on t.cod = r.cod_exame "
                                         "where r.cod_consulta = ?"),
                          QStringLiteral("REQUISICAO_EXAME"));
    cdsTipoExame = cria("cdsTipoExame", QStringLiteral("select cod, descricao, grupo from tipo_exame order by descricao"));
    cdsGrupoExames = cria("cdsGrupoExames", QStringLiteral("select cod, nome from grupoexames order by nome"));
    // The type's name and its special control flag come from the joined type table, and the order
    // by name and pickup date is the one the rows arrive in.
    cdsReceita = cria("cdsReceita",
                      QStringLiteral("select r.cod, r.tpreceita_cod, r.valid, r.dtelab, r.dtretir, r.obsv, r.consulta_cod, "
                                     "r.qtdrec, r.usuario_cod, t.nome, t.controle_especial from receitamed r "
                                     "left join tprecmedica t on t.cod = r.tpreceita_cod where r.consulta_cod = ? "
                                     "order by t.nome, r.dtretir"),
                      QStringLiteral("RECEITAMED"));
    cdsReceita->SetKeyFields({F_COD});
    // Its query is set with the prescriptions tab: the medicine's name
    // depends on whether the non-SUS register is installed.
    cdsMedicam = cria("cdsMedicam", QString(), QStringLiteral("ATMEDICNOVO"));
    // One column alone does not identify a medicine row; the prescription and the two medicine
    // codes do so together.
    cdsMedicam->SetKeyFields({QStringLiteral("RECEITAMED_COD"), QStringLiteral("MEDIC_COD"), QStringLiteral("EXTRA_COD")});
    cdsAlergia = cria("cdsAlergia",
                      QStringLiteral("select x.pac, x.med, x.exc, m.nomeabr from pacxale x "
                                     "left join medic m on m.cod = x.med where x.pac = ?"),
                      QStringLiteral("PACXALE"));
    cdsDoenca = cria("cdsDoenca",
                     QStringLiteral("select x.doenca, x.pac, x.exc, d.nome from pacxdoe x "
                                    "left join doencas d on d.cod = x.doenca where x.pac = ?"),
                     QStringLiteral("PACXDOE"));
    // Certificates are read through this dataset but written another way: SalvaPendencias passes
    // their texts and codes in g.Atestados.
    cdsAtestado = cria("cdsAtestado", QStringLiteral("select cod, modelo, corpo from atestado where consulta_cod = ?"));
    cdsProbCondAvaliada = cria("cdsProbCondAvaliada",
                               QStringLiteral("select * from atendnovo_condicao_avaliada where cod_atend = ?"));
    cdsCondutaAtend = cria("cdsCondutaAtend", QStringLiteral("select * from atendnovo_conduta_atend where cod_atend = ?"));
    cdsCondutaAtendOdonto = cria("cdsCondutaAtendOdonto",
                                 QStringLiteral("select * from atendnovo_conduta_atend_odonto where cod_atend = ?"));
    cdsTipoAtendVigil = cria("cdsTipoAtendVigil",
                             QStringLiteral("select * from atendnovo_vigilanc_saude_bucal where cod_atend = ?"));
    // Lookups and the lists the save does not write stay out of the base
    // form's save of all datasets.
    for (TClientDataSet* ds : {cdsTipoExame, cdsGrupoExames, cdsAtestado}) ds->Tag = 1;
}

// Builds everything in one pass: widgets under fixed object names, then the layouts, then the
// bindings to the datasets, and the signal connections last. That order matters, because several
// handlers use widgets that are created near the end.
void TfrmConsultaMedica::montaTela()
{
    // Header: professional, FAA, consultation, patient.
    edtCodDoutor = componente<QLineEdit>(this, "edtCodDoutor");
    spbtnPesqMed = botaoPesquisa(this, "spbtnPesqMed");
    edtNomeDoutor = componente<QLineEdit>(this, "edtNomeDoutor");
    edtCBODoutor = componente<QLineEdit>(this, "edtCBODoutor");
    edtCodFAA = componente<QLineEdit>(this, "edtCodFAA");
    spbtnPesqFAA = botaoPesquisa(this, "spbtnPesqFAA");
    chkRecepHoje = componente<QCheckBox>(this, "chkRecepHoje");
    chkRecepHoje->setText(QStringLiteral("Mostrar na pesquisa apenas recepções de hoje deste médico "));
    edtCodCons = componente<QLineEdit>(this, "edtCodCons");
    spbtnPesqCons = botaoPesquisa(this, "spbtnPesqCons");
    dbedtNomePac = componente<QLineEdit>(this, "dbedtNomePac");
    edtIdade = componente<QLineEdit>(this, "edtIdade");
    edtDiaSem = componente<QLineEdit>(this, "edtDiaSem");
    dbedtData = componente<QLineEdit>(this, "dbedtData");
    // These are filled by code from the chosen professional and patient, so typing in them is
    // closed.
    for (QLineEdit* e : {edtNomeDoutor, edtCBODoutor, dbedtNomePac, edtIdade, edtDiaSem}) e->setReadOnly(true);
    // The doctor's name beside his code has no caption of its own (the group's is "Paciente").
    edtNomeDoutor->setAccessibleName(QStringLiteral("Nome do médico"));

    auto* grpPaciente = componente<QGroupBox>(this, "grpPaciente");
    grpPaciente->setTitle(QStringLiteral("Paciente"));
    auto* gradeCab = new QGridLayout(grpPaciente);
    int col = 0;
    // Puts a caption and its widget side by side and moves the shared column counter on. With col
    // at 0 and largura 1 the caption takes column 0, the widget column 1, and col ends at 2. The
    // counter must be reset at the start of each row.
    auto poe = [&](QGridLayout* g, int linha, const QString& texto, QWidget* w, int largura = 1) {
        g->addWidget(rotulo(texto, w, this), linha, col++);
        g->addWidget(w, linha, col, 1, largura);
        col += largura;
    };
    col = 0;
    poe(gradeCab, 0, QStringLiteral("Médico:"), edtCodDoutor);
    gradeCab->addWidget(spbtnPesqMed, 0, col++);
    gradeCab->addWidget(edtNomeDoutor, 0, col++, 1, 3);
    // The name starts at column 3 and spans three, but col++ counted one of them. The two added
    // here bring col to 6, so the next caption does not land under the name.
    col += 2;
    poe(gradeCab, 0, QStringLiteral("CBO:"), edtCBODoutor);
    col = 0;
    poe(gradeCab, 1, QStringLiteral("Recepção:"), edtCodFAA);
    gradeCab->addWidget(spbtnPesqFAA, 1, col++);
    poe(gradeCab, 1, QStringLiteral("Consulta:"), edtCodCons);
    gradeCab->addWidget(spbtnPesqCons, 1, col++);
    gradeCab->addWidget(chkRecepHoje, 1, col++, 1, 3);
    col = 0;
    poe(gradeCab, 2, QStringLiteral("Paciente:"), dbedtNomePac, 3);
    poe(gradeCab, 2, QStringLiteral("Idade:"), edtIdade);
    poe(gradeCab, 2, QStringLiteral("Data:"), dbedtData);
    poe(gradeCab, 2, QStringLiteral("Dia:"), edtDiaSem);

    // Triage and consultation data of the FAA.
    auto* grpTriagem = componente<QGroupBox>(this, "grpTriagem");
    grpTriagem->setTitle(QStringLiteral("Triagem"));
    auto* gradeTri = new QGridLayout(grpTriagem);
    dbedtPRESSAO1 = componente<QLineEdit>(this, "dbedtPRESSAO1");
    dbedtPRESSAO2 = componente<QLineEdit>(this, "dbedtPRESSAO2");
    dbedtPESO = componente<QLineEdit>(this, "dbedtPESO");
    dbedtALTURA = componente<QLineEdit>(this, "dbedtALTURA");
    dbedtTEMP = componente<QLineEdit>(this, "dbedtTEMP");
    dbedtHGT = componente<QLineEdit>(this, "dbedtHGT");
    dbedtCINTURA = componente<QLineEdit>(this, "dbedtCINTURA");
    dbedtSATURACAO = componente<QLineEdit>(this, "dbedtSATURACAO");
    dbedtPRANDIAL = componente<QLineEdit>(this, "dbedtPRANDIAL");
    edtIMC = componente<QLineEdit>(this, "edtIMC");
    // The index is computed from weight and height by calculaIMC, never typed.
    edtIMC->setReadOnly(true);
    col = 0;
    poe(gradeTri, 0, QStringLiteral("Pressão:"), dbedtPRESSAO1);
    gradeTri->addWidget(dbedtPRESSAO2, 0, col++);
    poe(gradeTri, 0, QStringLiteral("Peso:"), dbedtPESO);
    poe(gradeTri, 0, QStringLiteral("Altura:"), dbedtALTURA);
    poe(gradeTri, 0, QStringLiteral("IMC:"), edtIMC);
    col = 0;
    poe(gradeTri, 1, QStringLiteral("Temp.:"), dbedtTEMP);
    poe(gradeTri, 1, QStringLiteral("HGT:"), dbedtHGT);
    poe(gradeTri, 1, QStringLiteral("Cintura:"), dbedtCINTURA);
    poe(gradeTri, 1, QStringLiteral("Saturação:"), dbedtSATURACAO);
    poe(gradeTri, 1, QStringLiteral("Freq.Card:"), dbedtPRANDIAL);

    auto* grpDados = componente<QGroupBox>(this, "grpDadosConsulta");
    grpDados->setTitle(QStringLiteral("Dados da Consulta"));
    auto* gradeDados = new QGridLayout(grpDados);
    dbedtCID = componente<QLineEdit>(this, "dbedtCID");
    edtNomeCID = componente<QLineEdit>(this, "edtNomeCID");
    dbedtCIDSEC = componente<QLineEdit>(this, "dbedtCIDSEC");
    edtNomeCIDSec = componente<QLineEdit>(this, "edtNomeCIDSec");
    edtCodProfCompart = componente<QLineEdit>(this, "edtCodProfCompart");
    spbtnPesqMedComp = botaoPesquisa(this, "spbtnPesqMedComp");
    edtCBOProfCompart = componente<QLineEdit>(this, "edtCBOProfCompart");
    edtNomeProfCompart = componente<QLineEdit>(this, "edtNomeProfCompart");
    chkGestante = botao<QCheckBox>(this, "chkGestante", QStringLiteral("É Gestante"));
    chkGravidezPlanejada = botao<QCheckBox>(this, "chkGravidezPlanejada", QStringLiteral("Gravidez Planejada"));
    chkNecessidadesEspeciais =
        botao<QCheckBox>(this, "chkNecessidadesEspeciais", QStringLiteral("Paciente com necessidades especiais"));
    for (QLineEdit* e : {edtNomeCID, edtNomeCIDSec, edtNomeProfCompart}) e->setReadOnly(true);
    // Each CID has a line of its own, so its description has the width of the
    // group; one longer still shows from its start, and whole in its hint.
    col = 0;
    poe(gradeDados, 0, QStringLiteral("CID:"), dbedtCID);
    // The caption and the code used columns 0 and 1, so the description starts at 2 and its span
    // of five reaches column 6, the one that gets the stretch further down.
    gradeDados->addWidget(edtNomeCID, 0, col, 1, 5);
    col = 0;
    poe(gradeDados, 1, QStringLiteral("CID Sec.:"), dbedtCIDSEC);
    gradeDados->addWidget(edtNomeCIDSec, 1, col, 1, 5);
    col = 0;
    poe(gradeDados, 2, QStringLiteral("Compart. com Profissional:"), edtCodProfCompart);
    gradeDados->addWidget(spbtnPesqMedComp, 2, col++);
    poe(gradeDados, 2, QStringLiteral("CBO:"), edtCBOProfCompart);
    gradeDados->addWidget(edtNomeProfCompart, 2, col++, 1, 2);
    gradeDados->addWidget(chkGestante, 3, 0, 1, 2);
    gradeDados->addWidget(chkGravidezPlanejada, 3, 2, 1, 2);
    gradeDados->addWidget(chkNecessidadesEspeciais, 3, 4, 1, 3);
    gradeDados->setColumnStretch(6, 1);

    // Tabs.
    pgctrlConsulta = componente<QTabWidget>(this, "pgctrlConsulta");
    tbshtProntuario = componente<QWidget>(this, "tbshtProntuario");
    memProntuario = memo(tbshtProntuario, "memProntuario");
    dbedtAcompanhante = componente<QLineEdit>(tbshtProntuario, "dbedtAcompanhante");
    memProntAnter = memo(tbshtProntuario, "memProntAnter", true);
    {
        auto* g = new QGridLayout(tbshtProntuario);
        g->addWidget(rotulo(QStringLiteral("Ficha Prontuária Atual"), memProntuario, tbshtProntuario), 0, 0);
        g->addWidget(memProntuario, 1, 0);
        g->addWidget(rotulo(QStringLiteral("Histórico de Prontuários"), memProntAnter, tbshtProntuario), 0, 1);
        g->addWidget(memProntAnter, 1, 1, 3, 1);
        g->addWidget(rotulo(QStringLiteral("Acompanhante:"), dbedtAcompanhante, tbshtProntuario), 2, 0);
        g->addWidget(dbedtAcompanhante, 3, 0);
    }
    tbshtDiscrimin = componente<QWidget>(this, "tbshtDiscrimin");
    memSubjetivo = memo(tbshtDiscrimin, "memSubjetivo");
    memObjetivo = memo(tbshtDiscrimin, "memObjetivo");
    memExame = memo(tbshtDiscrimin, "memExame");
    memQueixa = memo(tbshtDiscrimin, "memQueixa");
    memConduta = memo(tbshtDiscrimin, "memConduta");
    memInternacao = memo(tbshtDiscrimin, "memInternacao");
    rcHistPront = componente<QTextEdit>(tbshtDiscrimin, "rcHistPront");
    rcHistPront->setReadOnly(true);
    {
        auto* g = new QGridLayout(tbshtDiscrimin);
        const QList<QPair<QString, QPlainTextEdit*>> secoes = {
            {QStringLiteral("Subjetivo"), memSubjetivo}, {QStringLiteral("Objetivo"), memObjetivo},
            {QStringLiteral("Exame"), memExame},         {QStringLiteral("Queixa"), memQueixa},
            {QStringLiteral("Conduta"), memConduta},     {QStringLiteral("Internação"), memInternacao}};
        // Lays the six sections out in two columns, each with its caption one row above the memo.
        // Section 3, for example, has its caption at row 2, column 1 and its memo at row 3; the
        // last memo is at row 5, hence the six-row span of the history beside them.
        for (int i = 0; i < secoes.size(); ++i) {
            g->addWidget(rotulo(secoes[i].first, secoes[i].second, tbshtDiscrimin), (i / 2) * 2, i % 2);
            g->addWidget(secoes[i].second, (i / 2) * 2 + 1, i % 2);
        }
        g->addWidget(rcHistPront, 0, 2, 6, 1);
    }
    tbshtProcedimentos = componente<QWidget>(this, "tbshtProcedimentos");
    {
        QWidget* p = tbshtProcedimentos;
        edtCBO = componente<QLineEdit>(p, "edtCBO");
        spbtnPesqCBO = botaoPesquisa(p, "spbtnPesqCBO");
        edtDescrCBO = componente<QLineEdit>(p, "edtDescrCBO");
        edtProced = componente<QLineEdit>(p, "edtProced");
        spbtnPesqProced = botaoPesquisa(p, "spbtnPesqProced");
        edtNomeProced = componente<QLineEdit>(p, "edtNomeProced");
        edtCodServico = componente<QLineEdit>(p, "edtCodServico");
        spbtnPesqServico = botaoPesquisa(p, "spbtnPesqServico");
        edtNomeServico = componente<QLineEdit>(p, "edtNomeServico");
        edtCodClass = componente<QLineEdit>(p, "edtCodClass");
        spbtnPesqClass = botaoPesquisa(p, "spbtnPesqClass");
        edtNomeClass = componente<QLineEdit>(p, "edtNomeClass");
        edtCodCID = componente<QLineEdit>(p, "edtCodCID");
        spbtnPesqCID2 = botaoPesquisa(p, "spbtnPesqCID2");
        edtNomeCIDProc = componente<QLineEdit>(p, "edtNomeCIDProc");
        for (QLineEdit* e : {edtDescrCBO, edtNomeProced, edtNomeServico, edtNomeClass, edtNomeCIDProc}) e->setReadOnly(true);
        btnInclProced = botao<QPushButton>(p, "btnInclProced", QStringLiteral("Item &+"));
        btnExclProced = botao<QPushButton>(p, "btnExclProced", QStringLiteral("Item &-"));
        grdProced = componente<QTableView>(p, "grdProced");
        // The grid shows cdsProced through this model. The two lists given next are paired by
        // position, fields first and titles second, and need the same length.
        m_modeloProced = new TDataSetModel(cdsProced, this);
        m_modeloProced->SetColumns({QStringLiteral("CODCBO"), QStringLiteral("CODPROCED"), QStringLiteral("NOME"),
                                    QStringLiteral("ID_SERVICO"), QStringLiteral("ID_CLASSIFICACAO"), QStringLiteral("CID10")},
                                   {QStringLiteral("C.B.O."), QStringLiteral("Procedimento"),
                                    QStringLiteral("Descr.Procedimento"), QStringLiteral("ID Serviço"),
                                    QStringLiteral("ID Classif."), QStringLiteral("CID10")});
        grdProced->setModel(m_modeloProced);
        memMotivoAnter = memo(p, "memMotivoAnter", true);
        memMotivoAnter->setAccessibleName(QStringLiteral("Motivos anteriores"));
        auto* g = new QGridLayout(p);
        int linha = 0;
        // One line of the entry form: caption, code, search button and description. It advances
        // linha itself, so the order of the calls below is the order on screen.
        auto campo = [&](const QString& texto, QLineEdit* e, QToolButton* b, QLineEdit* nome) {
            g->addWidget(rotulo(texto, e, p), linha, 0);
            g->addWidget(e, linha, 1);
            g->addWidget(b, linha, 2);
            g->addWidget(nome, linha, 3);
            ++linha;
        };
        campo(QStringLiteral("C.B.O.:"), edtCBO, spbtnPesqCBO, edtDescrCBO);
        campo(QStringLiteral("Procedimento:"), edtProced, spbtnPesqProced, edtNomeProced);
        campo(QStringLiteral("Serviço:"), edtCodServico, spbtnPesqServico, edtNomeServico);
        campo(QStringLiteral("Classificação:"), edtCodClass, spbtnPesqClass, edtNomeClass);
        campo(QStringLiteral("CID:"), edtCodCID, spbtnPesqCID2, edtNomeCIDProc);
        // After the five entry lines linha is 5: the buttons take row 5 and the grid row 6. The
        // memo at the side then spans linha + 1 = 7 rows, from the top down to the grid.
        g->addLayout(linhaDeBotoes({btnInclProced, btnExclProced}), linha++, 0, 1, 4);
        g->addWidget(grdProced, linha, 0, 1, 4);
        g->addWidget(memMotivoAnter, 0, 4, linha + 1, 1);
    }
    tbshtExame = componente<QWidget>(this, "tbshtExame");
    {
        QWidget* p = tbshtExame;
        auto* grp = componente<QGroupBox>(p, "grpAgendamentoExames");
        grp->setTitle(QStringLiteral(" Agendamento de Exames "));
        rbtExame = botao<QRadioButton>(grp, "rbtExame", QStringLiteral("Exame"));
        rbtGrupoExames = botao<QRadioButton>(grp, "rbtGrupoExames", QStringLiteral("Grupo de Exames"));
        // The single exam is the initial choice; FormShow calls rbtExameClick so that the visible
        // fields agree with it.
        rbtExame->setChecked(true);
        dbedtCOD_EXAME = componente<QLineEdit>(grp, "dbedtCOD_EXAME");
        dbedtCOD_EXAME->setAccessibleName(QStringLiteral("Código do exame"));
        dblcbCOD_EXAME = componente<QComboBox>(grp, "dblcbCOD_EXAME");
        dblcbCOD_EXAME->setAccessibleName(QStringLiteral("Nome do exame"));
        dblcbGRUPO_EXAMES = componente<QComboBox>(grp, "dblcbGRUPO_EXAMES");
        btnIncExame = botao<QPushButton>(grp, "btnIncExame", QStringLiteral("+"));
        btnExcExame = botao<QPushButton>(grp, "btnExcExame", QStringLiteral("-"));
        btnImprimeReqExame = botao<QPushButton>(grp, "btnImprimeReqExame", QStringLiteral("Imprimir"));
        grdExames = componente<QTableView>(grp, "grdExames");
        m_modeloExames = new TDataSetModel(cdsListaExames, this);
        m_modeloExames->SetColumns({QStringLiteral("COD_EXAME"), QStringLiteral("DESCRICAO")},
                                   {QStringLiteral("Código"), QStringLiteral("Exame")});
        grdExames->setModel(m_modeloExames);
        memDadosClinicos = memo(grp, "memDadosClinicos");
        auto* g = new QGridLayout(grp);
        g->addWidget(rbtExame, 0, 0);
        g->addWidget(rbtGrupoExames, 0, 1);
        g->addWidget(dbedtCOD_EXAME, 1, 0);
        // This combo and the one for groups share the same cell. It works because rbtExameClick
        // keeps one of them hidden.
        g->addWidget(dblcbCOD_EXAME, 1, 1);
        g->addWidget(dblcbGRUPO_EXAMES, 1, 1);
        g->addWidget(btnIncExame, 1, 2);
        g->addWidget(btnExcExame, 1, 3);
        g->addWidget(grdExames, 2, 0, 1, 4);
        g->addWidget(rotulo(QStringLiteral("Dados Clinicos :"), memDadosClinicos, grp), 3, 0);
        g->addWidget(memDadosClinicos, 4, 0, 1, 4);
        g->addWidget(btnImprimeReqExame, 5, 3);
        (new QVBoxLayout(p))->addWidget(grp);
    }
    pgctrlConsulta->addTab(tbshtProntuario, QStringLiteral("Prontuário"));
    pgctrlConsulta->addTab(tbshtDiscrimin, QStringLiteral("Discrimin.Pront."));
    pgctrlConsulta->addTab(tbshtProcedimentos, QStringLiteral("Procedimentos"));
    pgctrlConsulta->addTab(tbshtExame, QStringLiteral("Exames"));
    // These run before the addTab calls that follow, since the page pointers used there have to be
    // set by then.
    montaReceitas();
    montaAtestados();
    montaClinica();
    montaAtencaoBasica();
    pgctrlConsulta->addTab(tbshtReceitas, QStringLiteral("Receitas"));
    pgctrlConsulta->addTab(tbshtAtestados, QStringLiteral("Atestados"));
    pgctrlConsulta->addTab(tbshtAlergias, QStringLiteral("Alergias / Doenças"));
    pgctrlConsulta->addTab(tbshtFamilia, QStringLiteral("Família"));
    pgctrlConsulta->addTab(tbshtProgramas, QStringLiteral("Programas / Contínuos"));
    pgctrlConsulta->addTab(tbshtAtencaoBasica, QStringLiteral("Atenção Básica"));

    // Buttons.
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    BitImprmirFAA = botao<QPushButton>(this, "BitImprmirFAA", QStringLiteral("Imprimir FAA"));
    btnHistorico = botao<QPushButton>(this, "btnHistorico", QStringLiteral("Histór. Paciente"));
    btnAutMed = botao<QPushButton>(this, "btnAutMed", QStringLiteral("Autorização Médica"));
    btnGrafico = botao<QPushButton>(this, "btnGrafico", QStringLiteral("Grafico da Triagem"));
    btnResExame = botao<QPushButton>(this, "btnResExame", QStringLiteral("Resultados Exames"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    botoesNavegacao(this, BtnFirst, BtnPrior, BtnNext, BtnLast);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(grpPaciente);
    principal->addWidget(grpTriagem);
    principal->addWidget(grpDados);
    principal->addWidget(pgctrlConsulta, 1);
    auto* rodape = new QHBoxLayout;
    for (QWidget* b : {BtnFirst, BtnPrior, BtnNext, BtnLast}) rodape->addWidget(b);
    rodape->addStretch();
    for (QWidget* b : {static_cast<QWidget*>(btnHistorico), static_cast<QWidget*>(btnAutMed),
                       static_cast<QWidget*>(btnGrafico), static_cast<QWidget*>(btnResExame),
                       static_cast<QWidget*>(BitImprmirFAA), static_cast<QWidget*>(btnImprPront),
                       static_cast<QWidget*>(btnGravar),
                       static_cast<QWidget*>(btnCancelar), static_cast<QWidget*>(btnExcluir),
                       static_cast<QWidget*>(btnFechar)})
        rodape->addWidget(b);
    principal->addLayout(rodape);

    // Data-aware edits of the FAA and of the consultation.
    const QList<QPair<QLineEdit*, const char*>> vitais = {
        {dbedtPRESSAO1, "PRESSAO1"}, {dbedtPRESSAO2, "PRESSAO2"}, {dbedtPESO, "PESO"},
        {dbedtALTURA, "ALTURA"},     {dbedtTEMP, "TEMP"},         {dbedtHGT, "HGT"},
        {dbedtCINTURA, "CINTURA"},   {dbedtSATURACAO, "SATURACAO"}, {dbedtPRANDIAL, "PRANDIAL"},
        {dbedtNomePac, "NOME_PACIENTES"}, {dbedtData, "DATA"}, {dbedtCID, "CID10"},
        {dbedtAcompanhante, "NOME_ACOMPANHANTE"}};
    for (const auto& [e, campo] : vitais) DataBinding::bindEdit(e, cdsRecepcao, QLatin1String(campo));
    DataBinding::bindEdit(dbedtCIDSEC, cdsConsulta, QStringLiteral("CIDSEC"));
    DataBinding::bindMemo(memDadosClinicos, cdsConsulta, QStringLiteral("DADOS_CLINICOS"));

    connect(btnGravar, &QPushButton::clicked, this, &TfrmConsultaMedica::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmConsultaMedica::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmConsultaMedica::btnExcluirClick);
    connect(BitImprmirFAA, &QPushButton::clicked, this, &TfrmConsultaMedica::BitImprmirFAAClick);
    connect(btnHistorico, &QPushButton::clicked, this, &TfrmConsultaMedica::btnHistoricoClick);
    connect(btnAutMed, &QPushButton::clicked, this, &TfrmConsultaMedica::btnAutMedClick);
    connect(btnGrafico, &QPushButton::clicked, this, &TfrmConsultaMedica::btnGraficoClick);
    connect(btnResExame, &QPushButton::clicked, this, &TfrmConsultaMedica::btnResExameClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmConsultaMedica::btnFecharClick);
    connect(BtnFirst, &QPushButton::clicked, this, &TfrmConsultaMedica::BtnFirstClick);
    connect(BtnPrior, &QPushButton::clicked, this, &TfrmConsultaMedica::BtnPriorClick);
    connect(BtnNext, &QPushButton::clicked, this, &TfrmConsultaMedica::BtnNextClick);
    connect(BtnLast, &QPushButton::clicked, this, &TfrmConsultaMedica::BtnLastClick);
    connect(spbtnPesqMed, &QToolButton::clicked, this, &TfrmConsultaMedica::spbtnPesqMedClick);
    connect(spbtnPesqMedComp, &QToolButton::clicked, this, &TfrmConsultaMedica::spbtnPesqMedCompClick);
    connect(spbtnPesqFAA, &QToolButton::clicked, this, &TfrmConsultaMedica::spbtnPesqFAAClick);
    connect(spbtnPesqCons, &QToolButton::clicked, this, &TfrmConsultaMedica::spbtnPesqConsClick);
    connect(btnInclProced, &QPushButton::clicked, this, &TfrmConsultaMedica::btnInclProcedClick);
    connect(btnExclProced, &QPushButton::clicked, this, &TfrmConsultaMedica::btnExclProcedClick);
    connect(spbtnPesqCBO, &QToolButton::clicked, this, &TfrmConsultaMedica::spbtnPesqCBOClick);
    connect(spbtnPesqProced, &QToolButton::clicked, this, &TfrmConsultaMedica::spbtnPesqProcedClick);
    connect(spbtnPesqServico, &QToolButton::clicked, this, &TfrmConsultaMedica::spbtnPesqServicoClick);
    connect(spbtnPesqClass, &QToolButton::clicked, this, &TfrmConsultaMedica::spbtnPesqClassClick);
    connect(spbtnPesqCID2, &QToolButton::clicked, this, &TfrmConsultaMedica::spbtnPesqCID2Click);
    connect(rbtExame, &QRadioButton::clicked, this, &TfrmConsultaMedica::rbtExameClick);
    connect(rbtGrupoExames, &QRadioButton::clicked, this, &TfrmConsultaMedica::rbtExameClick);
    connect(btnIncExame, &QPushButton::clicked, this, &TfrmConsultaMedica::btnIncExameClick);
    connect(btnExcExame, &QPushButton::clicked, this, &TfrmConsultaMedica::btnExcExameClick);
    connect(btnImprimeReqExame, &QPushButton::clicked, this, &TfrmConsultaMedica::btnImprimeReqExameClick);
    // Connected after the tabs are in place: adding the first page already changes the current
    // tab, and the handler queries the professional's permission and uses btnGravar.
    connect(pgctrlConsulta, &QTabWidget::currentChanged, this, &TfrmConsultaMedica::pgctrlConsultaChange);
    // The activated signal comes from a choice by the user and not from filling the list, so
    // FormShow can reload the combo without overwriting the typed exam code.
    connect(dblcbCOD_EXAME, qOverload<int>(&QComboBox::activated), this,
            [this](int) { dbedtCOD_EXAME->setText(dblcbCOD_EXAME->currentData().toString()); });
    // The record memos put the consultation into edit.
    for (QPlainTextEdit* m : {memProntuario, memSubjetivo, memObjetivo, memExame, memQueixa, memConduta, memInternacao})
        connect(m, &QPlainTextEdit::textChanged, this, [this, m] {
            // These memos are not bound to fields, so typing has to put the row into edit for
            // SalvaPendencias to see a change. Empty text is ignored, otherwise clearing the
            // screen would open an edit on the row; a row in insert or edit is left alone.
            if (!m->toPlainText().isEmpty() && cdsConsulta->Active() && cdsConsulta->State() == TDataSetState::dsBrowse
                && !cdsConsulta->IsEmpty())
                cdsConsulta->Edit();
        });
    // A CID description shows from its start, whole in its hint.
    for (QLineEdit* e : {edtNomeCID, edtNomeCIDSec, edtNomeCIDProc})
        connect(e, &QLineEdit::textChanged, e, [e](const QString& t) {
            e->setCursorPosition(0);
            e->setToolTip(t);
        });
    // Reacts to typing only, not to the text set when a consultation is loaded. With the setting
    // at S, a CID typed over an empty record puts a single dot in the record.
    connect(dbedtCID, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (valorConfig(QStringLiteral("Consulta_cid")) == QLatin1String("S") && memProntuario->toPlainText().isEmpty()
            && !t.trimmed().isEmpty())
            memProntuario->setPlainText(QStringLiteral("."));
    });
    // Services and classifications depend on the procedure, so typing another code drops them.
    // Codes set by a search or by edtCBOEnter do not raise this signal; entering the service field
    // clears the old values in that case.
    connect(edtProced, &QLineEdit::textEdited, this, [this] {
        edtCodServico->clear();
        edtCodClass->clear();
    });
    // These edits rely on eventFilter for their enter and exit actions and for the function keys.
    // An edit left out of the list would silently lose them unless the filter is installed on it
    // elsewhere.
    for (QWidget* w : std::initializer_list<QWidget*>{edtCodDoutor, edtCodFAA, edtCodCons, dbedtPESO, dbedtALTURA, dbedtCID,
                                                      dbedtCIDSEC, dbedtData, edtCodProfCompart, edtCBO, edtProced,
                                                      edtCodServico, edtCodClass, edtCodCID})
        w->installEventFilter(this);
    resize(842, 680);
}

// Settings come back as text and are compared with "S" or "N". The side compared matters: a test
// for S leaves the feature off for any other value, while the test against N in FormShow leaves
// user validation on.
QString TfrmConsultaMedica::valorConfig(const QString& nome) const
{
    return TFuncaoConfig::LeConfigAux(nome, QStringLiteral("F"));
}

// Replaces separate enter, exit and key handlers for the edits: the watched object picks the
// method. Focus events go on to the base class after the action, while a key that was used or
// refused returns true and goes no further.
bool TfrmConsultaMedica::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // The text on entry is remembered so that the exit can restore it when the field is left
        // blank, or tell that the doctor's code did not change.
        if (watched == edtCodCons) m_codConsEntrada = edtCodCons->text();
        else if (watched == edtCodFAA) m_codFAAEntrada = edtCodFAA->text();
        else if (watched == edtCodDoutor) m_codDoutorEntrada = edtCodDoutor->text();
        else if (watched == edtCBO) edtCBOEnter();
        else if (watched == edtCodServico) edtCodServicoEnter();
        else if (watched == edtCodClass) edtCodClassEnter();
        else if (watched == edtDtElab) edtDtElabEnter();
        else if (watched == edtDtRetir) edtDtRetirEnter();
        else if (watched == edtValidade) edtValidadeEnter();
        else if (watched == edtQtdRec) edtQtdRecEnter();
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event) && !m_saindo) {
        // A message of one exit moves the focus: the field it leaves is not checked again meanwhile.
        const QScopedValueRollback<bool> saindo(m_saindo, true);
        if (watched == edtCodDoutor) edtCodDoutorExit();
        else if (watched == edtCodFAA) edtCodFAAExit();
        else if (watched == edtCodCons) edtCodConsExit();
        else if (watched == dbedtPESO) dbedtPESOExit();
        else if (watched == dbedtALTURA) dbedtALTURAExit();
        else if (watched == dbedtCID) dbedtCIDExit();
        else if (watched == dbedtCIDSEC) dbedtCIDSECExit();
        else if (watched == dbedtData) dbedtDataExit();
        else if (watched == edtCodProfCompart) edtCodProfCompartExit();
        else if (watched == edtCBO) edtCBOExit();
        else if (watched == edtProced) edtProcedExit();
        else if (watched == edtCodServico) edtCodServicoExit();
        else if (watched == edtCodClass) edtCodClassExit();
        else if (watched == edtCodCID) edtCodCIDExit();
        else if (watched == edtTpRec) edtTpRecExit();
        else if (watched == edtDtElab) edtDtElabExit();
        else if (watched == edtValidade) edtValidadeExit();
        else if (watched == edtQtdRec) edtQtdRecExit();
        else if (watched == edtCodMedRec) edtCodMedRecExit();
        else if (watched == edtCodMedic) edtCodMedicExit();
        else if (watched == edtCodDoenca) edtCodDoencaExit();
        else if (watched == edtDUM) edtDUMExit();
        else if (watched == edtIdadeGestacional) edtIdadeGestacionalExit();
    } else if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Medicine code: F2 SUS search, F8 non-SUS search, F3 SUS register, F6 non-SUS register.
        if (watched == edtCodMedRec) {
            // Checked ahead of the general F2 and F3 tables below, because in this field the same
            // keys choose between two medicine registers.
            QToolButton* b = k->key() == Qt::Key_F2   ? spbtnPesqMedRec1
                             : k->key() == Qt::Key_F8 ? spbtnPesqMedRec2
                             : k->key() == Qt::Key_F3 ? spbtnCriaMedicRec1
                             : k->key() == Qt::Key_F6 ? spbtnCriaMedicRec2
                                                      : nullptr;
            if (b) {
                // Clicking the button, instead of calling its method, means a disabled button also
                // disables its key: click() does nothing then.
                b->click();
                return true;
            }
        }
        if (k->key() == Qt::Key_F3) {
            QToolButton* b = watched == edtTpRec       ? spbtnCriaTipoRec
                             : watched == edtCodMedic  ? spbtnCriaMedic
                             : watched == edtCodDoenca ? spbtnCriaDoenca
                                                       : nullptr;
            if (b) {
                b->click();
                return true;
            }
        }
        if (k->key() == Qt::Key_F2) {
            QToolButton* b = watched == edtCodDoutor        ? spbtnPesqMed
                             : watched == edtCodFAA         ? spbtnPesqFAA
                             : watched == edtCodCons        ? spbtnPesqCons
                             : watched == edtCodProfCompart ? spbtnPesqMedComp
                             : watched == edtCBO            ? spbtnPesqCBO
                             : watched == edtProced         ? spbtnPesqProced
                             : watched == edtCodServico     ? spbtnPesqServico
                             : watched == edtCodClass       ? spbtnPesqClass
                             : watched == edtCodCID         ? spbtnPesqCID2
                             : watched == edtTpRec          ? spbtnPesqTpRec
                             : watched == edtCodMedic       ? spbtnPesqMedic
                             : watched == edtCodDoenca      ? spbtnPesqDoenca
                                                            : nullptr;
            if (b) {
                b->click();
                return true;
            }
        }
        // Code edits take digits and backspace only.
        const QString t = k->text();
        // Only a printable character that is not a digit is stopped. Backspace and control keys
        // carry no text or an unprintable character, and arrows, Tab and the like have no text at
        // all, so they pass.
        if ((watched == edtCodDoutor || watched == edtCodFAA || watched == edtCodCons || watched == edtCodProfCompart
             || watched == edtCodServico || watched == edtCodClass || watched == edtTpRec || watched == edtValidade
             || watched == edtQtdRec || watched == edtCodMedic || watched == edtCodDoenca)
            && !t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit())
            return true;
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- show and close

void TfrmConsultaMedica::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    resize(842, height());
    // Starts the attempt counter that each save receives by pointer; NovaConsulta sets it back to
    // 1 as well.
    TentativaGravacao = 1;
    MostraTodas = false;
    // The number of days back that both the consultation list and the reception search go.
    // BtnFirstClick can lift the limit for the list, through MostraTodas.
    DiasConsulta = TFuncaoConfig::LeConfigAuxDias(QStringLiteral("FAA_Consulta"), 30);
    ValidarConfigUser = valorConfig(QStringLiteral("Validar_Config_User")) != QLatin1String("N");
    ProntuarioDiscriminado = valorConfig(QStringLiteral("Prontuario_Descrim")) == QLatin1String("S");
    try {
        // The count is tested before SDS1 is read, so an empty configuration table means no
        // integration. A database error is treated the same way.
        IntegracaoEsus = TFuncaoGeral::AbreSQL1(QStringLiteral("select integracao_esus from config")) > 0
                         && dmGeral->SDS1->Fields().front()->AsString() == QLatin1String("S");
    } catch (const DbError&) {
        IntegracaoEsus = false;
    }
    pgctrlConsulta->setTabVisible(pgctrlConsulta->indexOf(tbshtAtencaoBasica), IntegracaoEsus);
    OrigemMedicamento = QStringLiteral("M");
    // Exactly one of the two record tabs is visible, by the same flag that focaProntuario and
    // NovaConsulta use to choose where to go.
    pgctrlConsulta->setTabVisible(pgctrlConsulta->indexOf(tbshtDiscrimin), ProntuarioDiscriminado);
    pgctrlConsulta->setTabVisible(pgctrlConsulta->indexOf(tbshtProntuario), !ProntuarioDiscriminado);
    pgctrlConsulta->setCurrentWidget(ProntuarioDiscriminado ? tbshtDiscrimin : tbshtProntuario);
    if (dmConexao && !dmConexao->UpsAtiva.isEmpty() && dmConexao->UpsAtiva != QLatin1String("0")) {
        TFuncaoGeral::Mensagem(QStringLiteral("UPS Ativa não será considerada para efeita da Consulta"));
        edtCodFAA->clear();
    }
    if (valorConfig(QStringLiteral("Atual_Gener_FAA")) == QLatin1String("S"))
        AjustaGenerator(QStringLiteral("ATPROCEDNOVO"), QStringLiteral("CODIGO"));
    ConfiguraTriagem();
    // The doctor is cleared on each showing, so a code left from an earlier use of the window is
    // not taken for the present user.
    for (QLineEdit* e : {edtIMC, edtCodDoutor, edtCBODoutor, edtNomeDoutor}) e->clear();
    RegistroProfissional.clear();
    OrgaoProfissional.clear();
    // The professionals of the logged user, as they stand now (links made since the login included).
    TRecepcaoRegras::AtualizaProfissionaisSessao();
    const auto profissionais = Conexao()->select(
        QStringLiteral("select f.cod, f.nome, f.cns from usuariosfunc u join funcionarios f on f.cod = u.funcionario "
                       "where u.usuario = ? and f.ativo = 'S' order by f.nome"),
        {codigoDe(usuario())});
    // With user validation on, a user linked to no active professional stops here: the exam lists
    // are not loaded and the consultation list is not opened.
    if (ValidarConfigUser && profissionais.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Cadastrar Servidor no Controle / Usuarios / Servidor."));
        return;
    }
    for (TClientDataSet* ds : {cdsTipoExame, cdsGrupoExames}) {
        ds->Close();
        ds->Open();
    }
    // The combos are filled by position from the query, description as the text and code as the
    // item's data, so the column order of the two queries has to stay as it is.
    dblcbCOD_EXAME->clear();
    for (int i = 0; i < cdsTipoExame->RecordCount(); ++i)
        dblcbCOD_EXAME->addItem(cdsTipoExame->RowValue(i, 1).toString(), cdsTipoExame->RowValue(i, 0));
    dblcbGRUPO_EXAMES->clear();
    for (int i = 0; i < cdsGrupoExames->RecordCount(); ++i)
        dblcbGRUPO_EXAMES->addItem(cdsGrupoExames->RowValue(i, 1).toString(), cdsGrupoExames->RowValue(i, 0));
    rbtExameClick();
    for (QCheckBox* c : {chkGravidezPlanejada, chkGestante, chkNecessidadesEspeciais}) c->setChecked(false);
    ReabreConsultas();
    // With several professionals the user has to choose, so the doctor stays blank. With exactly
    // one, the code, the name and the registration at the session's unit are filled in below.
    if (profissionais.size() > 1) return;
    if (profissionais.size() == 1) {
        edtCodDoutor->setText(profissionais[0][0].toString());
        edtNomeDoutor->setText(profissionais[0][1].toString());
        CNSProfissional = profissionais[0][2].toString();
        // The registration belongs to the pair of professional and unit, so someone without a row
        // at this unit keeps the empty values set above.
        const auto reg = Conexao()->select(QStringLiteral("select first 1 reg, orgao from funcesp where codfunc = ? and unid = ?"),
                                           {profissionais[0][0], codigoDe(unidadeSessao())});
        if (!reg.isEmpty()) {
            RegistroProfissional = reg[0][0].toString();
            OrgaoProfissional = reg[0][1].toString();
        }
    }
}

// The base class decides first whether the window may close, and the lookups are closed only when
// it really does; a window kept open still needs them for adding exams.
void TfrmConsultaMedica::FormClose(QObject* Sender, TCloseAction& Action)
{
    TfrmCustomBase::FormClose(Sender, Action);
    if (Action == caNone) return;   // kept open: a check stopped the save
    cdsTipoExame->Close();
    cdsGrupoExames->Close();
}

// The triage values are shown in either case. When they may not be changed they are read-only and
// take focus by mouse alone, which also removes them from the Tab sequence.
void TfrmConsultaMedica::ConfiguraTriagem()
{
    const bool editavel = valorConfig(QStringLiteral("Triagem_Consulta")) == QLatin1String("S");
    for (QLineEdit* e : {dbedtPRESSAO1, dbedtPRESSAO2, dbedtPESO, dbedtALTURA, dbedtTEMP, dbedtHGT, dbedtCINTURA,
                         dbedtSATURACAO, dbedtPRANDIAL}) {
        e->setReadOnly(!editavel);
        e->setFocusPolicy(editavel ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void TfrmConsultaMedica::AjustaGenerator(const QString& tabela, const QString& campoChave)
{
    // Only ever raises the generator to the highest key in use.
    TFuncaoConfig::SincronizaGenerator(tabela, campoChave);
}

// ---------------------------------------------------------------- the consultation list

void TfrmConsultaMedica::ReabreConsultas()
{
    // The codes of "select * from consultanovo [where dtalt > ?] order by
    // cod"; the first consultation is current, as on the dataset of every row.
    cdsConsulta->Close();
    // List and parameters are rebuilt from scratch, since the limited and the full query differ in
    // their number of placeholders.
    m_consultas->Close();
    m_consultas->Params.clear();
    QString sql = QStringLiteral("select cod from consultanovo ");
    if (!MostraTodas) {
        sql += QStringLiteral(" where dtalt > ?");
        // The limit is counted from the server's date, so a workstation with a wrong clock sees
        // the same list. With DiasConsulta at 30 on 31 March, the start is 1 March at 00:00, and
        // the comparison is strictly greater.
        const QDate servidor = TFuncaoGeral::DataHoraServidor().date();
        m_consultas->Params = {QDateTime(servidor.addDays(-DiasConsulta), QTime(0, 0))};
    }
    m_consultas->CommandText = sql + QStringLiteral(" order by cod");
    m_consultas->Open();
    // Loads the first row into cdsConsulta but fills nothing on screen; that is left to whoever
    // calls CarregaConsulta.
    m_consultas->CarregaLinha();
    DefineCompetencia();
}

// Finds a code in the opened list, not in the table: a consultation older than the period gives
// false although it exists. On false the current row is not changed by this method.
bool TfrmConsultaMedica::localizaConsulta(qint64 cod)
{
    if (!m_consultas->Active() || !m_consultas->Locate(cod)) return false;
    m_consultas->CarregaLinha();
    return true;
}

bool TfrmConsultaMedica::localizaConsultaDaFAA(qint64 faa)
{
    if (!m_consultas->Active()) return false;
    // A reception may have more than one consultation. They are tried in code order and the first
    // one present in the list wins; those outside the period are passed over.
    for (const QVariantList& l : Conexao()->select(QStringLiteral("select cod from consultanovo where codrep = ? order by cod"), {faa}))
        if (localizaConsulta(l.value(0).toLongLong())) return true;
    return false;
}

// A new row being typed is not in the list of codes, so an empty list with an insert under way
// does not count as empty.
bool TfrmConsultaMedica::listaVazia() const
{
    return m_consultas->IsEmpty() && cdsConsulta->State() != TDataSetState::dsInsert;
}

// Sets Competencia to six digits of year and month: the reception's own value when it has at least
// six characters, otherwise the month of the session. It must run again whenever another reception
// is loaded, because the closed-period check depends on it.
void TfrmConsultaMedica::DefineCompetencia()
{
    const QString comp = cdsRecepcao->Active() && !cdsRecepcao->IsEmpty()
                             ? cdsRecepcao->FieldByName(QStringLiteral("COMP"))->AsString().trimmed()
                             : QString();
    Competencia = comp.size() >= 6 ? comp.left(4) + comp.mid(4, 2) : dataSessao().toString(QStringLiteral("yyyyMM"));
}

// Chooses the period in which services and classifications are looked up. The month of the
// reception is used if the table has it; otherwise the latest one, read in the constructor,
// remains.
void TfrmConsultaMedica::competenciaProcedimentos()
{
    CompetenciaProcedimentos = CompetenciaTabela;
    if (!cdsRecepcao->Active() || cdsRecepcao->IsEmpty()) return;
    // A reception of 15 March 2024 looks for "202403".
    const QString mes = cdsRecepcao->FieldByName(QStringLiteral("DATA"))->AsDate().toString(QStringLiteral("yyyyMM"));
    try {
        if (TFuncaoGeral::AbreSQL2(QStringLiteral("select first 1 competencia from procednovo_serv_clas where competencia = ?"),
                                   {mes})
            > 0)
            CompetenciaProcedimentos = mes;
    } catch (const DbError&) {
    }
}

// The patient is known through the loaded reception. Without one the answer is 0, which callers
// treat as "no patient" and skip their queries.
qint64 TfrmConsultaMedica::Paciente() const
{
    if (!cdsRecepcao->Active() || cdsRecepcao->IsEmpty()) return 0;
    return cdsRecepcao->Value(QStringLiteral("PAC")).toLongLong();
}

// Closes what hangs from a consultation, so nothing of the earlier patient stays visible or goes
// into a later save. cdsRecepcao is not among them; callers close it themselves. cboxRecAux holds
// the codes behind the combo's items, so both are cleared together.
void TfrmConsultaMedica::fechaFilhos()
{
    for (TClientDataSet* ds : {cdsProbCondAvaliada, cdsCondutaAtend, cdsCondutaAtendOdonto, cdsTipoAtendVigil, cdsProced,
                               cdsReceita, cdsMedicam, cdsAlergia, cdsDoenca, cdsListaExames, cdsAtestado, cdsRecAnter,
                               cdsMedicAnter, cdsFamilia, cdsProgramas, cdsContinuos})
        ds->Close();
    cboxReceita->clear();
    cboxRecAux.clear();
    btnCopiar->setEnabled(false);
    for (QLineEdit* e : {edtMicroArea, edtAgenteSaude, edtAtestDoenca, edtAtestDias}) e->clear();
    memProntFam->clear();
}

void TfrmConsultaMedica::abreFilhos()
{
    // The care lists go by the code of the reception, the allergies and diseases by the patient.
    // Without a patient the latter, and the procedures, stay closed.
    const QVariant faa = cdsConsulta->Value(F_CODREP);
    for (TClientDataSet* ds : {cdsProbCondAvaliada, cdsCondutaAtend, cdsCondutaAtendOdonto, cdsTipoAtendVigil})
        reabre(ds, faa);
    const qint64 pac = Paciente();
    if (pac != 0) {
        reabre(cdsProced, faa);
        reabre(cdsAlergia, pac);
        reabre(cdsDoenca, pac);
    }
}

void TfrmConsultaMedica::calculaIMC()
{
    edtIMC->setText(TFuncaoLocal::CalculaIMC(dbedtPESO->text(), dbedtALTURA->text()));
}

// Fills the screen from the row in cdsConsulta and is called after each change of row, new rows
// included. It first loads what needs just the consultation's code, then what needs the reception
// and, last, what needs the patient. It leaves without touching anything when there is no row or
// the row has no code.
void TfrmConsultaMedica::CarregaConsulta()
{
    if (!cdsConsulta->Active() || cdsConsulta->IsEmpty() || cdsConsulta->Value(F_COD).isNull()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    edtCodCons->setText(cdsConsulta->FieldByName(F_COD)->AsString());
    // The exit method is reused to look up the description of the secondary CID already loaded
    // into the edit.
    dbedtCIDSECExit();
    edtIMC->clear();
    const QVariant faa = cdsConsulta->Value(F_CODREP);
    // Closed before the reception is tested, so that a consultation without one does not show the
    // previous patient and Paciente() gives 0.
    cdsRecepcao->Close();
    if (!faa.isNull()) {
        reabre(cdsRecepcao, faa);
        // The same setting that makes the triage edits writable in ConfiguraTriagem puts the
        // reception into edit here, so they can be typed in at once.
        if (valorConfig(QStringLiteral("Triagem_Consulta")) == QLatin1String("S") && !cdsRecepcao->IsEmpty())
            cdsRecepcao->Edit();
        competenciaProcedimentos();
    }
    calculaIMC();
    const qint64 cod = cdsConsulta->Value(F_COD).toLongLong();
    // Prescriptions and medicines go by the consultation's code, so they open even without a
    // reception.
    reabre(cdsReceita, cod);
    reabre(cdsMedicam, cod);
    CarregaAtestados();
    memProntAnter->clear();
    rcHistPront->clear();
    memMotivoAnter->clear();
    if (!faa.isNull()) {
        edtCodFAA->setText(faa.toString());
        const bool temFAA = cdsRecepcao->Active() && !cdsRecepcao->IsEmpty();
        if (temFAA) {
            const QDate nasc = cdsRecepcao->FieldByName(QStringLiteral("NASC_PACIENTES"))->AsDate();
            if (nasc.isValid()) TFuncaoGeral::MostraIdade(edtIdade, nasc, dataSessao());
            else edtIdade->clear();
        }
        const QDate data = temFAA ? cdsRecepcao->FieldByName(QStringLiteral("DATA"))->AsDate() : QDate();
        // Without a valid reception date the weekday shown is that of the current day.
        edtDiaSem->setText(TFuncaoGeral::DiaSemana(data.isValid() ? data : QDate::currentDate(), false, false));
        CarregaProntuariosAnteriores();
        CarregaMotivosAnteriores();
        // Runs here because the reception has just changed, and Competencia still belongs to the
        // previous one.
        DefineCompetencia();
        abreFilhos();
        // The exam requests go by the code in the edit, which was set from the row at the start of
        // this method.
        if (!edtCodCons->text().isEmpty()) reabre(cdsListaExames, codigoDe(edtCodCons->text()));
        if (temFAA) {
            chkGestante->setChecked(cdsRecepcao->Value(QStringLiteral("GESTANTE")).toString() == QLatin1String("S"));
            chkGravidezPlanejada->setChecked(cdsRecepcao->Value(QStringLiteral("GRAVIDEZ_PLANEJADA")).toString()
                                             == QLatin1String("S"));
            chkNecessidadesEspeciais->setChecked(
                cdsRecepcao->Value(QStringLiteral("PAC_NECESSIDADES_ESPECIAIS")).toString() == QLatin1String("S"));
            // Enabled for patients of sex F alone. The mark itself is loaded just before and is
            // not altered by disabling the box.
            chkGestante->setEnabled(cdsRecepcao->Value(QStringLiteral("SEXO_PACIENTES")).toString() == QLatin1String("F"));
            edtCodProfCompart->setText(cdsRecepcao->FieldByName(QStringLiteral("COD_PROF_COMPARTILHADO"))->AsString());
            edtCBOProfCompart->setText(cdsRecepcao->FieldByName(QStringLiteral("PROF_COMPART_CBO"))->AsString());
            edtNomeProfCompart->setText(
                edtCodProfCompart->text().isEmpty()
                    ? QString()
                    : Conexao()->selectValue(QStringLiteral("select nome from funcionarios where cod = ?"),
                                             {codigoDe(edtCodProfCompart->text())}).toString());
        }
        // Comes after the reception is open, because the description is searched with the
        // patient's sex.
        MostraNomeCID();
        if (temFAA) {
            CarregaReceitasAnteriores();
            abreListasPaciente();
            if (IntegracaoEsus) preencheCombosEsus();
        }
    } else {
        // A consultation without a reception, such as the blank one NovaConsulta starts, still
        // opens its exam list, by its own code.
        reabre(cdsListaExames, cod);
    }
    CarregaListaReceitas();
    QApplication::restoreOverrideCursor();
}

// Shows the two kinds of certificate, TRAT and COMP, each in its memo with its own pair of
// buttons. An existing certificate disables the button that would compose it and enables the one
// that prints it. The codes stay null when there is none, and are passed to the save with the
// texts.
void TfrmConsultaMedica::CarregaAtestados()
{
    memAteTratam->clear();
    memAteCompar->clear();
    CodAtestadoTrat.clear();
    CodAtestadoComp.clear();
    reabre(cdsAtestado, cdsConsulta->Value(F_COD));
    btnImprTrat->setEnabled(false);
    btnImprComp->setEnabled(false);
    btnMontaTrat->setEnabled(true);
    btnMontaComp->setEnabled(true);
    for (int i = 0; i < cdsAtestado->RecordCount(); ++i) {
        const QString modelo = cdsAtestado->RowValue(i, 1).toString().trimmed();
        QPlainTextEdit* m = modelo == QLatin1String("TRAT") ? memAteTratam
                            : modelo == QLatin1String("COMP") ? memAteCompar
                                                              : nullptr;
        // Any other model is ignored and touches none of the memos.
        if (!m) continue;
        m->setPlainText(cdsAtestado->RowValue(i, 2).toString());
        // The loaded text must not count as typed: SalvaPendencias takes a modified document as
        // work to save.
        m->document()->setModified(false);
        (modelo == QLatin1String("TRAT") ? CodAtestadoTrat : CodAtestadoComp) = cdsAtestado->RowValue(i, 0);
        (modelo == QLatin1String("TRAT") ? btnMontaTrat : btnMontaComp)->setEnabled(false);
        (modelo == QLatin1String("TRAT") ? btnImprTrat : btnImprComp)->setEnabled(true);
    }
}

// Writes the patient's consultations, newest first, as plain text: a line with date and reception,
// the CIDs that exist, the record and a closing rule. The rows are read by position, so a change
// in the select list has to be followed in the indexes below.
void TfrmConsultaMedica::CarregaProntuariosAnteriores()
{
    const qint64 pac = Paciente();
    if (pac == 0) return;
    const auto linhas = Conexao()->select(
        QStringLiteral("select c.pront, c.subjetivo, c.objetivo, c.exame, c.queixa, c.conduta, c.internacao, c.cid, "
                       "c.cidsec, a.cod, a.data, (select d.descr from cid10 d where d.cod = c.cid), "
                       "(select d.descr from cid10 d where d.cod = c.cidsec) "
                       "from consultanovo c join atendnovo a on a.cod = c.codrep where a.pac = ? "
                       "order by a.data desc, a.cod desc"),
        {pac});
    QStringList texto;
    for (const QVariantList& l : linhas) {
        // The free record comes first and the filled sections, columns 1 to 6, follow each on its
        // own line. A consultation recorded in either style therefore reads the same way.
        QString registro = l[0].toString();
        for (int i = 1; i <= 6; ++i)
            if (!l[i].toString().isEmpty()) registro += QStringLiteral("\r\n") + l[i].toString();
        // Consultations with nothing written are left out entirely, including their date and CID.
        if (registro.trimmed().isEmpty()) continue;
        texto << QStringLiteral("Data.: ") + textoData(l[10]) + QStringLiteral("  Nr.FAA.: ") + l[9].toString();
        if (!l[7].toString().trimmed().isEmpty())
            texto << QStringLiteral("CID.: ") + l[7].toString().trimmed() + QLatin1Char('-') + l[11].toString();
        if (!l[8].toString().trimmed().isEmpty())
            texto << QStringLiteral("CID SEC.: ") + l[8].toString().trimmed() + QLatin1Char('-') + l[12].toString();
        texto << registro.trimmed() << LINHA_FECHO << QStringLiteral(" ");
    }
    if (texto.isEmpty()) texto << QStringLiteral("Nenhum Prontuário anterior");
    memProntAnter->setPlainText(texto.join(QLatin1Char('\n')));
    memProntAnter->moveCursor(QTextCursor::Start);
    // Copied from the memo, so both record tabs show the same history whichever of them is
    // visible.
    rcHistPront->setPlainText(memProntAnter->toPlainText());
}

// Lists the reasons and triage of the patient's other receptions. The limit of five is applied by
// the query before blank reasons are dropped, so fewer than five entries may appear.
void TfrmConsultaMedica::CarregaMotivosAnteriores()
{
    const qint64 pac = Paciente();
    if (pac == 0) return;
    const auto linhas = Conexao()->select(
        QStringLiteral("select first 5 cod, data, mot, pressao1, pressao2, peso, temp, altura, hgt from atendnovo "
                       "where pac = ? and cod <> ? order by data desc, cod desc"),
        {pac, cdsConsulta->Value(F_CODREP)});
    QStringList texto;
    for (const QVariantList& l : linhas) {
        const QString mot = l[2].toString();
        if (mot.trimmed().isEmpty()) continue;
        texto << QStringLiteral("Data.: ") + textoData(l[1]) + QStringLiteral("  Nr.FAA.: ") + l[0].toString();
        QString triagem;
        const QList<QPair<QString, int>> partes = {{QStringLiteral("Pressao "), 3}, {QStringLiteral("  "), 4},
                                                   {QStringLiteral("  Peso "), 5},  {QStringLiteral("  Temp "), 6},
                                                   {QStringLiteral("  Altura "), 7}, {QStringLiteral("  HGT "), 8}};
        // Unmeasured values are skipped with their labels. A pressure of 120 and 80 with a weight
        // of 70.5 reads "Pressao 120  80  Peso 70,5".
        for (const auto& [rot, i] : partes)
            if (!l[i].isNull()) triagem += rot + numero(l[i]);
        if (!triagem.isEmpty()) texto << QStringLiteral("Triagem.: ") + triagem;
        // These two texts tell nothing about the visit, so the line is omitted, while the date and
        // the triage are still shown.
        if (mot != QLatin1String("CONSULTA") && mot != QStringLiteral("Motivo não preenchido"))
            texto << QStringLiteral("Motivo.: ") + mot;
        texto << LINHA_FECHO << QStringLiteral(" ");
    }
    if (texto.isEmpty()) texto << QStringLiteral("Nenhum Motivo anterior");
    memMotivoAnter->setPlainText(texto.join(QLatin1Char('\n')));
    memMotivoAnter->moveCursor(QTextCursor::Start);
}

void TfrmConsultaMedica::LimpaProntuarioDiscriminado()
{
    for (QPlainTextEdit* m : {memSubjetivo, memObjetivo, memExame, memQueixa, memConduta, memInternacao}) m->clear();
}

// Empties the screen and closes the dependent datasets, but leaves the doctor, the reception code
// and the consultation code alone; callers clear those when they want to.
void TfrmConsultaMedica::LimpaTela()
{
    for (QPlainTextEdit* m : {memProntAnter, memMotivoAnter, memAteTratam, memAteCompar, memProntuario}) {
        m->clear();
        // Clearing must not leave the documents marked as modified, or the certificates would
        // count as work to save on the next check.
        m->document()->setModified(false);
    }
    rcHistPront->clear();
    for (QLineEdit* e : {edtIdade, edtDiaSem, edtNomeCID, edtNomeCIDSec, edtIMC, edtCodProfCompart, edtCBOProfCompart,
                         edtNomeProfCompart})
        e->clear();
    fechaFilhos();
    LimpaProntuarioDiscriminado();
}

// Doubles as a check: after it runs, a typed CID with an empty description means that the code is
// unknown or not meant for the patient's sex. SalvaPendencias relies on this. The code is compared
// in capitals, so "j00" finds "J00".
void TfrmConsultaMedica::MostraNomeCID()
{
    edtNomeCID->clear();
    const QString cid = dbedtCID->text().trimmed();
    if (cid.isEmpty()) return;
    // Without a reception the sex is empty, so only CIDs with no required sex can be found.
    const QString sexo = cdsRecepcao->Active() && !cdsRecepcao->IsEmpty()
                             ? cdsRecepcao->FieldByName(QStringLiteral("SEXO_PACIENTES"))->AsString().trimmed()
                             : QString();
    const auto l = Conexao()->select(QStringLiteral("select descr from cid10 where cod = ? and "
                                                    "(sexo_obrigatorio is null or sexo_obrigatorio = ?)"),
                                     {cid.toUpper(), sexo});
    if (!l.isEmpty()) edtNomeCID->setText(l[0][0].toString());
}

void TfrmConsultaMedica::dbedtCIDExit() { MostraNomeCID(); }

// Unlike the main CID, the secondary one is looked up without regard to the patient's sex, and an
// unknown code just leaves the description blank.
void TfrmConsultaMedica::dbedtCIDSECExit()
{
    const QString cid = dbedtCIDSEC->text().trimmed();
    edtNomeCIDSec->setText(cid.isEmpty() ? QString()
                                         : Conexao()->selectValue(QStringLiteral("select descr from cid10 where cod = ?"),
                                                                  {cid.toUpper()})
                                               .toString());
}

// Another date can mean another month, so the period for services and classifications is chosen
// again.
void TfrmConsultaMedica::dbedtDataExit() { competenciaProcedimentos(); }

void TfrmConsultaMedica::dbedtPESOExit()
{
    const QString t = dbedtPESO->text().trimmed();
    if (t.isEmpty()) return;
    bool ok = false;
    const double peso = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || peso == 0 || peso > 200) TFuncaoGeral::Mensagem(QStringLiteral("Peso deve estar entre 1 e 200 Kg"));
    calculaIMC();
}

void TfrmConsultaMedica::dbedtALTURAExit()
{
    const QString t = dbedtALTURA->text().trimmed();
    if (t.isEmpty()) {
        edtIMC->clear();
        return;
    }
    // Catches heights typed in centimetres: 175 is above 3 and gets the message, while "1,75" goes
    // on to the index.
    if (QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() > 3.0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Altura deve ser informada em Metros "), dbedtALTURA);
        return;
    }
    calculaIMC();
}

// The tab is changed before the focus is set, since a memo on a hidden page cannot take it.
void TfrmConsultaMedica::focaProntuario()
{
    QPlainTextEdit* m = ProntuarioDiscriminado ? memSubjetivo : memProntuario;
    pgctrlConsulta->setCurrentWidget(ProntuarioDiscriminado ? tbshtDiscrimin : tbshtProntuario);
    m->setFocus();
}

// ---------------------------------------------------------------- professional

bool TfrmConsultaMedica::ProfissionalNaoPermitido(const QString& codigo) const
{
    // Counts the professional's active rows across all units; the unit itself is checked in
    // ValidaProfissional. With user validation on, the join also demands a link to the logged
    // user. Its placeholder comes first in the text, so the user has to be the first parameter. A
    // code read as 0 is refused, as it matches nobody.
    QString sql = QStringLiteral("select count(*) from funcionarios f join funcesp e on e.codfunc = f.cod ");
    QVariantList params;
    if (ValidarConfigUser) {
        sql += QStringLiteral("join usuariosfunc u on u.funcionario = f.cod and u.usuario = ? ");
        params << codigoDe(usuario());
    }
    sql += QStringLiteral("where f.cod = ? and f.ativo = 'S' and e.ativo = 'S'");
    params << codigoDe(codigo);
    return Conexao()->selectValue(sql, params).toInt() == 0;
}

namespace {

// The professional's active specialities at the session unit: name, CNS, CBO.
QVector<QVariantList> especialidades(DbConnection* c, const QString& codigo)
{
    return c->select(QStringLiteral("select f.nome, f.cns, e.cbo from funcesp e join funcionarios f on f.cod = e.codfunc "
                                    "where e.codfunc = ? and e.unid = ? and f.ativo = 'S' and e.ativo = 'S'"),
                     {codigoDe(codigo), codigoDe(unidadeSessao())});
}

// Opens the search of professionals and returns the chosen key and the CBO joined by a bar, such
// as "15|225125", or an empty text when nothing was chosen. What stands before the bar depends on
// chave. A professional appears once for each active CBO, and somente limits the list to a single
// one.
QString pesquisaProfissional(const QString& titulo, const QString& nomeTitulo, bool validaUsuario, const QString& chave,
                             qint64 somente = 0)
{
    QString sql = QStringLiteral("select distinct f.cod, f.nome, e.cbo, c.descricao descr_cbo from funcionarios f "
                                 "join funcesp e on e.codfunc = f.cod and e.ativo = 'S' "
                                 "left join cbo c on c.codigo = e.cbo ");
    if (validaUsuario) sql += QStringLiteral("join usuariosfunc u on u.funcionario = f.cod and u.usuario = ")
                              + QString::number(codigoDe(usuario())) + QLatin1Char(' ');
    sql += QStringLiteral("where f.ativo = 'S'");
    if (somente) sql += QStringLiteral(" and f.cod = ") + QString::number(somente);
    sql += QStringLiteral(" order by f.nome");
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Nome"), nomeTitulo, QString(), 260);
    p.AdicionaColuna(QStringLiteral("Cbo"), QStringLiteral("CBO"), QStringLiteral("C"), 50);
    p.AdicionaColuna(QStringLiteral("descr_cbo"), QStringLiteral("Descrição do CBO"), QString(), 300);
    const QString escolhido = p.Pesquisa(titulo, chave, QStringLiteral("Nome"), sql, false);
    if (escolhido.isEmpty() || !p.cdsPesqGen) return QString();
    return escolhido + QLatin1Char('|') + p.cdsPesqGen->FieldByName(QStringLiteral("Cbo"))->AsString();
}

} // namespace

// Checks the doctor against the session's unit and fills in name, CNS, registration and CBO. A
// blank code is valid and just clears the name. It returns false when the doctor has no active
// speciality at this unit, and the caller then sends the focus back.
bool TfrmConsultaMedica::ValidaProfissional()
{
    edtNomeDoutor->clear();
    CNSProfissional.clear();
    if (edtCodDoutor->text().trimmed().isEmpty()) return true;
    const auto l = especialidades(Conexao(), edtCodDoutor->text());
    if (l.isEmpty()) {
        edtCBODoutor->clear();
        TFuncaoGeral::Mensagem(QStringLiteral("Profissional não é da UPS ") + unidadeSessao() + QLatin1Char('.'));
        return false;
    }
    edtNomeDoutor->setText(l[0][0].toString());
    CNSProfissional = l[0][1].toString();
    RegistroProfissional = Conexao()
                               ->selectValue(QStringLiteral("select first 1 reg from funcesp where codfunc = ? and unid = ?"),
                                             {codigoDe(edtCodDoutor->text()), codigoDe(unidadeSessao())})
                               .toString();
    // A single speciality decides the CBO. With several, a CBO already chosen, for instance in the
    // search, is kept, and the question is asked only when the field is blank.
    if (l.size() == 1) {
        edtCBODoutor->setText(l[0][2].toString());
        return true;
    }
    if (edtCBODoutor->text().trimmed().isEmpty()) {
        // The search is limited to this doctor and its key is the CBO, so here the part before the
        // bar is the CBO and not the code.
        const QString r = pesquisaProfissional(QStringLiteral("Médicos"), QStringLiteral("Nome do Médico"), false,
                                               QStringLiteral("Cbo"), codigoDe(edtCodDoutor->text()));
        edtCBODoutor->setText(r.section(QLatin1Char('|'), 0, 0));
        if (edtCBODoutor->text().isEmpty()) edtCodDoutor->setFocus();
    }
    return true;
}

// As for the doctor, a blank code is accepted because sharing is optional, and a professional
// outside the unit is refused. The name is cleared first, so a refused code does not keep the old
// one.
bool TfrmConsultaMedica::ValidaProfCompartilhado()
{
    edtNomeProfCompart->clear();
    if (edtCodProfCompart->text().trimmed().isEmpty()) return true;
    const auto l = especialidades(Conexao(), edtCodProfCompart->text());
    if (l.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Profissional não é da UPS ") + unidadeSessao() + QLatin1Char('.'));
        return false;
    }
    edtNomeProfCompart->setText(l[0][0].toString());
    if (l.size() == 1) edtCBOProfCompart->setText(l[0][2].toString());
    else if (edtCBODoutor->text().trimmed().isEmpty()) ValidaProfissional();
    return true;
}

void TfrmConsultaMedica::edtCodProfCompartExit()
{
    if (!ValidaProfCompartilhado()) edtCodProfCompart->setFocus();
}

// The procedures tab follows the doctor's CBO: when he has one it is copied there and locked,
// otherwise the user may type or search it. The exit fills the description and the enter tries to
// suggest the procedure, the same steps as when the user passes through the field.
void TfrmConsultaMedica::DefineCBOProcedimento()
{
    edtCBO->clear();
    const bool fixo = !edtCBODoutor->text().trimmed().isEmpty();
    if (fixo) edtCBO->setText(edtCBODoutor->text().trimmed());
    edtCBO->setReadOnly(fixo);
    spbtnPesqCBO->setEnabled(!fixo);
    edtCBOExit();
    edtCBOEnter();
}

// Accepting a doctor starts fresh work: permission, validation, the CBO of the procedures, then
// the save of what is pending, the list reopened and a new consultation. The order matters,
// because a failed validation stops before anything is saved or dropped.
void TfrmConsultaMedica::edtCodDoutorExit()
{
    const QString codigo = edtCodDoutor->text().trimmed();
    if (!codigo.isEmpty()) {
        const bool negado = ProfissionalNaoPermitido(codigo);
        // The permission acts on the visible page and on the save button. pgctrlConsultaChange
        // repeats the test for the page the user moves to, which is not covered here.
        pgctrlConsulta->currentWidget()->setEnabled(!negado);
        btnGravar->setEnabled(!negado);
        if (negado)
            TFuncaoGeral::Mensagem(
                QStringLiteral("O usuário não tem permissão para lançar consultas para este profissional."));
    }
    if (!ValidaProfissional()) {
        edtCodDoutor->setFocus();
        return;
    }
    if (codigo.isEmpty()) edtCBODoutor->clear();
    DefineCBOProcedimento();
    // An exit marked by m_saidaDoFAA with the same doctor as on entry keeps the present
    // consultation instead of starting another.
    if (m_saidaDoFAA && codigo == m_codDoutorEntrada) return;
    // Whatever is pending is saved without a question (before the list is
    // reopened, which would drop a new consultation); a new one starts.
    if (!SalvaPendencias(false)) return;
    ReabreConsultas();
    NovaConsulta(false);
}

void TfrmConsultaMedica::spbtnPesqMedClick()
{
    const QString r = pesquisaProfissional(QStringLiteral("Médicos"), QStringLiteral("Nome do Médico"), ValidarConfigUser,
                                           QStringLiteral("Cod"));
    if (r.isEmpty()) return;
    // The search gives code and CBO together, so for a doctor with several specialities the one
    // chosen here is already in place when ValidaProfissional runs.
    edtCodDoutor->setText(r.section(QLatin1Char('|'), 0, 0));
    edtCBODoutor->setText(r.section(QLatin1Char('|'), 1));
    edtCodFAA->setFocus();
}

void TfrmConsultaMedica::spbtnPesqMedCompClick()
{
    const QString r = pesquisaProfissional(QStringLiteral("Profissionais"), QStringLiteral("Nome do Profissional"),
                                           ValidarConfigUser, QStringLiteral("Cod"));
    if (r.isEmpty()) return;
    edtCodProfCompart->setText(r.section(QLatin1Char('|'), 0, 0));
    edtCBOProfCompart->setText(r.section(QLatin1Char('|'), 1));
    edtCodProfCompartExit();
}

// ---------------------------------------------------------------- FAA and consultation choice

void TfrmConsultaMedica::edtCodFAAExit()
{
    // Turns a reception code into a consultation on screen: the existing one if the list has it,
    // otherwise a new row linked to the reception. A doctor is required first.
    if (edtCodDoutor->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Médico não foi selecionado"));
        return;
    }
    const QString texto = edtCodFAA->text().trimmed();
    // A blank or zero code means the user gave up, so the code present on entry comes back and
    // nothing is loaded.
    if (texto.isEmpty() || texto == QLatin1String("0")) {
        edtCodFAA->setText(m_codFAAEntrada);
        return;
    }
    const qint64 faa = codigoDe(texto);
    // A new row still being inserted is simply dropped, as choosing a reception replaces it. An
    // existing consultation goes through the save with a question, and a failed check stops the
    // change.
    if (cdsConsulta->State() == TDataSetState::dsInsert) {
        cdsConsulta->Cancel();
    } else if (!SalvaPendencias(true)) {
        return;
    }
    // A save clears this edit, so the typed code is written back from the copy taken at the start.
    edtCodFAA->setText(texto);
    if (localizaConsultaDaFAA(faa)) {
        CarregaConsulta();
        DefineCompetencia();
        focaProntuario();
        return;
    }
    // A new consultation for the FAA.
    const qint64 provisorio = TFuncaoGeral::ValorGenerator(QStringLiteral("ConsultaNovo"), false);
    // Requires a reception that exists and is not finalised. The patient comes along so that the
    // checks below need no second query.
    const auto l = Conexao()->select(
        QStringLiteral("select a.cod, a.pac, p.falecido, p.dtfalecido from atendnovo a "
                       "join pacientes p on p.codi_pacientes = a.pac where a.cod = ? and a.finalizado = 'N'"),
        {faa});
    if (l.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("FAA inexistente ou atendimento já finalizado!"), edtCodFAA);
        return;
    }
    const qint64 pac = l[0][1].toLongLong();
    if (dmConexao) dmConexao->ChaveHistorico = QStringLiteral("FAA-") + QString::number(pac);
    // The old content goes before the insert; CarregaConsulta then fills the screen through the
    // CODREP just set, exactly as for a stored consultation.
    LimpaTela();
    cdsConsulta->Insert();
    cdsConsulta->SetValue(F_COD, provisorio);
    cdsConsulta->SetValue(F_CODREP, faa);
    CarregaConsulta();
    edtCodFAA->setText(texto);
    // Either the flag or a date of death is enough. The row stays on screen so that the user sees
    // whose reception it is; SalvaPendencias refuses to save it, or drops it when nothing was
    // typed.
    if (l[0][2].toString() == QLatin1String("S") || !l[0][3].isNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente já falecido, Favor alterar a Recepção !"), edtCodFAA);
        return;
    }
    // Looks at the patient's latest other reception, leaving this one out, or the answer would
    // often be the present day.
    const QVariant ultima = Conexao()->selectValue(
        QStringLiteral("select max(data) from atendnovo where pac = ? and cod <> ?"), {pac, faa});
    if (!ultima.isNull()) {
        const int dias = int(ultima.toDate().daysTo(dataSessao()));
        const int repete = TFuncaoConfig::LeConfigAuxDias(QStringLiteral("Repet_Consulta"), 0);
        // Warnings only; the consultation goes on. With Repet_Consulta at 7, a visit 5 days ago is
        // announced and one 10 days ago is not. A visit on the same day is announced whatever the
        // setting, and a later date gives no message.
        if (dias == 0)
            TFuncaoGeral::Mensagem(QStringLiteral("O paciente já consultou hoje."));
        else if (dias > 0 && dias <= repete)
            TFuncaoGeral::Mensagem(QStringLiteral("O paciente já consultou a ") + QString::number(dias)
                                   + QStringLiteral(" dia(s) atrás."));
    }
    DefineCompetencia();
    focaProntuario();
    reabre(cdsListaExames, provisorio);
}

void TfrmConsultaMedica::spbtnPesqFAAClick()
{
    if (edtCodDoutor->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Médico não foi selecionado"));
        return;
    }
    // With the remembered code cleared, leaving the edit blank after this does not bring back the
    // earlier reception.
    m_codFAAEntrada.clear();
    QString sql = QStringLiteral(
        "select a.cod nrofaa, a.data, c.cod nrocons, a.pac, p.nome_pacientes nomepac, a.med codmed, f.nome, a.mot "
        "from atendnovo a join pacientes p on p.codi_pacientes = a.pac "
        "left join funcionarios f on f.cod = a.med left join consultanovo c on c.codrep = a.cod where ");
    QVariantList params;
    // The box narrows the search to receptions of the session's date; otherwise the same number of
    // days as for the consultation list applies. The parameters are added in the order of the
    // conditions, which has to stay so.
    if (chkRecepHoje->isChecked()) {
        sql += QStringLiteral("a.data = ?");
        params << dataSessao();
    } else {
        sql += QStringLiteral("a.data > ?");
        params << TFuncaoGeral::DataHoraServidor().date().addDays(-DiasConsulta);
    }
    if (valorConfig(QStringLiteral("FAA_OutrosMed")) == QLatin1String("S")) {
        // The session's list as it stands now, "(1,2)" as the login keeps it.
        QStringList codigos;
        // Zero is not a professional and is skipped. With codes 3 and 8 the condition becomes
        // "a.med in (3,8)"; if none is left, the search falls back to the doctor on screen,
        // because an empty list is not valid SQL.
        for (const qint64 c : TRecepcaoRegras::CodigosUnidades(TRecepcaoRegras::AtualizaProfissionaisSessao()))
            if (c != 0) codigos << QString::number(c);
        sql += codigos.isEmpty() ? QStringLiteral(" and a.med = ?") : QStringLiteral(" and a.med in (") + codigos.join(QLatin1Char(',')) + QLatin1Char(')');
        if (codigos.isEmpty()) params << codigoDe(edtCodDoutor->text());
    } else {
        sql += QStringLiteral(" and a.med = ?");
        params << codigoDe(edtCodDoutor->text());
    }
    sql += QStringLiteral(" and a.finalizado = 'N' order by a.data desc, a.cod");
    TfrmPesqRecepcoes pesquisa(this);
    // The button is available only when the search is not already limited to the present day.
    pesquisa.btnTodos->setEnabled(!chkRecepHoje->isChecked());
    const QString escolhido = pesquisa.Pesquisa(QStringLiteral("NroFAA"), QStringLiteral("NomePac"), sql, params);
    if (escolhido.isEmpty()) return;
    edtCodFAA->setText(escolhido);
    // The exit is called directly, so the chosen reception loads as if it had been typed, with the
    // same checks.
    edtCodFAAExit();
}

// Loads the consultation typed by code. A blank field restores the code it had on entry. The
// target is read from the edit before the save, which may write another code there.
void TfrmConsultaMedica::edtCodConsExit()
{
    const QString texto = edtCodCons->text().trimmed();
    if (texto.isEmpty()) {
        edtCodCons->setText(m_codConsEntrada);
        return;
    }
    if (!SalvaPendencias(true)) return;
    const qint64 cod = codigoDe(texto);
    // A new row the save left in insert is given up here, since the user has asked for another
    // consultation.
    if (cdsConsulta->State() == TDataSetState::dsInsert) cdsConsulta->Cancel();
    if (localizaConsulta(cod)) {
        CarregaConsulta();
        focaProntuario();
    } else if (Conexao()->selectValue(QStringLiteral("select count(*) from consultanovo where cod = ?"), {cod}).toInt() > 0) {
        // The code exists in the table but not in the list, so it is older than the period shown.
        // BtnFirstClick offers to load all of them and goes to the first.
        TFuncaoGeral::Mensagem(QStringLiteral("Código de Consulta fora do intervalo"));
        BtnFirstClick();
    } else {
        TFuncaoGeral::Mensagem(QStringLiteral("Código de Consulta inexistente"));
    }
}

void TfrmConsultaMedica::spbtnPesqConsClick()
{
    TfrmPesqConsMedica pesquisa(this);
    const QString escolhido = pesquisa.Pesquisa();
    if (!escolhido.isEmpty()) {
        // Choosing from the search abandons the row in edit at once, before the exit runs its own
        // check for pending work.
        if (emEdicao(cdsConsulta)) cdsConsulta->Cancel();
        edtCodCons->setText(escolhido);
    }
    // Runs even without a choice; the exit then works with the code that is already in the field.
    edtCodConsExit();
    edtCodFAA->setFocus();
}

// ---------------------------------------------------------------- save

void TfrmConsultaMedica::PreparaRecepcao()
{
    // Completes the reception just before the checks of a save: unmarked boxes become an explicit
    // N instead of staying null. The planned-pregnancy flag gets its N only for a pregnant
    // patient, as the question makes no sense for others.
    if (!cdsRecepcao->Active() || cdsRecepcao->IsEmpty()) return;
    if (!emEdicao(cdsRecepcao)) cdsRecepcao->Edit();
    if (chkGestante->isChecked() && !chkGravidezPlanejada->isChecked())
        cdsRecepcao->SetValue(QStringLiteral("GRAVIDEZ_PLANEJADA"), QStringLiteral("N"));
    if (!chkNecessidadesEspeciais->isChecked())
        cdsRecepcao->SetValue(QStringLiteral("PAC_NECESSIDADES_ESPECIAIS"), QStringLiteral("N"));
    if (!chkGestante->isChecked()) cdsRecepcao->SetValue(QStringLiteral("GESTANTE"), QStringLiteral("N"));
    // A post that changes nothing leaves no pending change.
    cdsRecepcao->Post();
}

bool TfrmConsultaMedica::FAAPacienteFalecido(const QVariant& faa) const
{
    // Queries the database rather than the loaded reception, so a death registered after the
    // screen was filled is also seen. A null or zero reception has no patient, and the answer is
    // false.
    if (faa.isNull() || faa.toLongLong() == 0) return false;
    const auto l = Conexao()->select(QStringLiteral("select p.falecido, p.dtfalecido from atendnovo a "
                                                    "join pacientes p on p.codi_pacientes = a.pac where a.cod = ?"),
                                     {faa.toLongLong()});
    return !l.isEmpty() && (l[0][0].toString() == QLatin1String("S") || !l[0][1].isNull());
}

// Returns true when the caller may go on, which covers three outcomes: nothing to save, the user
// declined, or the save worked. False means that a check or the save failed and the screen still
// holds the work. With Pergunta the user is asked, but only after all checks have passed.
bool TfrmConsultaMedica::SalvaPendencias(bool Pergunta)
{
    if (!cdsConsulta->Active()) return true;
    // Taken before anything changes, because the final message quotes the code that was on screen.
    const QString codMostrado = edtCodCons->text();
    const bool atestados = memAteTratam->document()->isModified() || memAteCompar->document()->isModified();
    bool trabalho = atestados;
    // Work is gathered before PreparaRecepcao runs, so the flags it fills in are not counted. The
    // consultation's own row is not in the list; its edit state is tested separately below.
    for (TClientDataSet* ds : {cdsProced, cdsAlergia, cdsDoenca, cdsReceita, cdsMedicam, cdsListaExames, cdsRecepcao,
                               cdsProbCondAvaliada, cdsCondutaAtend, cdsCondutaAtendOdonto, cdsTipoAtendVigil})
        trabalho = trabalho || pendente(ds);
    const bool nova = cdsConsulta->State() == TDataSetState::dsInsert;
    if (!nova && cdsConsulta->IsEmpty()) return true;   // no consultation to save
    // The flags completed here go with a save; alone they are no work to save.
    if (trabalho || emEdicao(cdsConsulta)) PreparaRecepcao();
    if (!trabalho) {
        if (!emEdicao(cdsConsulta)) {
            if (!cdsConsulta->IsEmpty() && cdsConsulta->State() != TDataSetState::dsBrowse) cdsConsulta->Cancel();
            return true;
        }
        // A new row without reception or patient, such as the blank one left by NovaConsulta, is
        // discarded silently. Otherwise merely opening and leaving the window would ask for a
        // save.
        if (nova && (cdsConsulta->Value(F_CODREP).isNull() || Paciente() == 0)) {
            cdsConsulta->Cancel();
            return true;
        }
    }
    // Checks.
    // A new consultation never goes to a deceased patient's FAA, whichever way the save was reached.
    if (nova && FAAPacienteFalecido(cdsConsulta->Value(F_CODREP))) {
        // Pending lists and certificates count as typed as well, not just the memos, so real work
        // is never dropped without a message.
        bool digitado = trabalho;
        for (const QPlainTextEdit* m : {memProntuario, memSubjetivo, memObjetivo, memExame, memQueixa, memConduta,
                                        memInternacao})
            digitado = digitado || !m->toPlainText().trimmed().isEmpty();
        // Nothing typed on it: the bare new row simply goes.
        if (!digitado) {
            cdsConsulta->Cancel();
            return true;
        }
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente já falecido, Favor alterar a Recepção !"), edtCodFAA);
        return false;
    }
    if (edtCodDoutor->text().trimmed().isEmpty() && edtCBODoutor->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe o CBO do Médico."));
        return false;
    }
    if (cdsRecepcao->Active() && !cdsRecepcao->IsEmpty()) {
        // Compared with the server's date, so a wrong clock on the workstation neither hides nor
        // causes the message. A missing birth date is accepted.
        const QDate nasc = cdsRecepcao->FieldByName(QStringLiteral("NASC_PACIENTES"))->AsDate();
        if (nasc.isValid() && nasc > TFuncaoGeral::DataHoraServidor().date()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Data de Nascimento do Paciente incorreta"));
            return false;
        }
    }
    // Looked up again, as the CID may have changed without an exit from its field. An empty
    // description after this means the code does not fit the patient; an empty CID is accepted.
    MostraNomeCID();
    if (!dbedtCID->text().trimmed().isEmpty() && edtNomeCID->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("CID invalido para o sexo do paciente."));
        return false;
    }
    // The FAA's unit must be one the session may record, whatever reached the record.
    if (cdsRecepcao->Active() && !cdsRecepcao->IsEmpty()) {
        TField* unid = cdsRecepcao->FieldByName(QStringLiteral("UNID"));
        if (!TRecepcaoRegras::UnidadePermitida(unid->AsString())) {
            // A unit changed in memory to one not permitted is put back to its old value and
            // posted, so the refused value does not remain in the record. The save is refused in
            // either case.
            if (unid->Value() != unid->OldValue() && !unid->OldValue().isNull()) {
                if (!emEdicao(cdsRecepcao)) cdsRecepcao->Edit();
                unid->SetValue(unid->OldValue());
                cdsRecepcao->Post();
            }
            TFuncaoGeral::Mensagem(QStringLiteral("Código da unidade de saude inválido."));
            return false;
        }
    }
    // The closed competence is that of the FAA's own unit.
    if (cdsRecepcao->Active() && !cdsRecepcao->IsEmpty()) {
        // Brought up to date right before use: the test compares the reception's own month and
        // unit, and a closed period forbids the save.
        DefineCompetencia();
        if (TFuncaoLocal::CompetenciaBPAEncerrada(cdsRecepcao->FieldByName(QStringLiteral("UNID"))->AsString(),
                                                  Competencia, true))
            return false;
        if (IntegracaoEsus && !ValidaAtencaoBasica()) return false;
    }
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, QStringLiteral("Morvexa"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo, mbYes)
               != mbYes) {
        // Declining drops the consultation's edit and still returns true, so the caller carries on
        // with what the user asked for.
        if (emEdicao(cdsConsulta)) cdsConsulta->Cancel();
        return true;
    }
    // Keeps a second click from starting another save while this one is running; it is enabled
    // again before the result is examined.
    btnGravar->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The save object receives pointers to the live datasets and copies of the texts, so
    // everything it needs is set before Grava is called.
    TGravacaoConsulta g;
    g.Consulta = cdsConsulta;
    g.Recepcao = cdsRecepcao;
    g.Procedimentos = cdsProced;
    g.Alergias = cdsAlergia;
    g.Doencas = cdsDoenca;
    g.Receitas = cdsReceita;
    g.Medicamentos = cdsMedicam;
    g.ListasEsus = {cdsProbCondAvaliada, cdsCondutaAtend, cdsCondutaAtendOdonto, cdsTipoAtendVigil};
    g.Exames = cdsListaExames;
    g.Prontuario = memProntuario->toPlainText();
    // The order of the sections is the one of the memos in montaTela; the list has no names, so
    // position is what tells them apart.
    g.Secoes = {memSubjetivo->toPlainText(), memObjetivo->toPlainText(), memExame->toPlainText(),
                memQueixa->toPlainText(),    memConduta->toPlainText(),  memInternacao->toPlainText()};
    // Each certificate goes with its model, text, modified mark and code. The code is null when
    // none was stored, which distinguishes a new certificate from a changed one.
    g.Atestados = {{QStringLiteral("TRAT"), memAteTratam->toPlainText(), memAteTratam->document()->isModified(),
                    CodAtestadoTrat},
                   {QStringLiteral("COMP"), memAteCompar->toPlainText(),
                    memAteCompar->document()->isModified(), CodAtestadoComp}};
    g.Profissional = codigoDe(edtCodDoutor->text());
    g.Cbo = edtCBODoutor->text().trimmed();
    // A blank field is passed as null and not as 0, so no professional with code 0 is recorded.
    g.ProfCompartilhado = edtCodProfCompart->text().trimmed().isEmpty() ? QVariant()
                                                                        : QVariant(codigoDe(edtCodProfCompart->text()));
    g.CboCompartilhado = edtCBOProfCompart->text();
    // One server time is taken for the whole save.
    g.Agora = TFuncaoGeral::DataHoraServidor();
    // A pointer, so the count of attempts outlives this call and goes on in the next save until
    // NovaConsulta resets it.
    g.Tentativa = &TentativaGravacao;
    // Keeps the edit in step when the final code differs from the provisional one.
    // GravaAntesDeImprimir reads the code from there to find the consultation again.
    g.CodigoAlterado = [this](qint64 cod) { edtCodCons->setText(QString::number(cod)); };
    const bool ok = g.Grava(*Conexao());
    btnGravar->setEnabled(true);
    QApplication::restoreOverrideCursor();
    if (!ok) return false;
    // After a new consultation the inserted row is still in cdsConsulta, so it is cancelled before
    // the list is read again. The list is ordered by code, so the last position holds the highest
    // code in it.
    if (nova) {
        cdsConsulta->Cancel();
        cdsAlergia->Close();
        cdsDoenca->Close();
        ReabreConsultas();
        m_consultas->Last();
        m_consultas->CarregaLinha();
    } else {
        // An existing consultation keeps its place, so refreshing the list is enough.
        m_consultas->Refresh();
    }
    reabre(cdsListaExames, g.CodigoFinal);
    // A new consultation is announced with the code it really got, an existing one with the code
    // that was shown.
    TFuncaoGeral::Mensagem(QStringLiteral("Consulta [") + (nova ? QString::number(g.CodigoFinal) : codMostrado)
                           + QStringLiteral("] gravada com sucesso"));
    // The screen is left empty after a save. A caller that needs the consultation afterwards has
    // to locate and load it again, as GravaAntesDeImprimir does.
    LimpaTela();
    edtNomeCID->clear();
    edtNomeCIDSec->clear();
    edtCodFAA->clear();
    return true;
}

// Starts a blank consultation. With salvaAntes the pending work is saved first and a failure keeps
// everything as it is; without it the pending work is thrown away.
void TfrmConsultaMedica::NovaConsulta(bool salvaAntes)
{
    if (salvaAntes && !SalvaPendencias(false)) return;
    TentativaGravacao = 1;
    LimpaTela();
    edtCodFAA->clear();
    for (TClientDataSet* ds : {cdsProced, cdsAlergia, cdsDoenca, cdsReceita, cdsMedicam, cdsRecepcao, cdsListaExames})
        if (ds->Active()) {
            // An open edit is cancelled before the posted changes are dropped, so neither kind
            // survives into the new consultation.
            if (emEdicao(ds)) ds->Cancel();
            ds->CancelUpdates();
        }
    pgctrlConsulta->setCurrentWidget(ProntuarioDiscriminado ? tbshtDiscrimin : tbshtProntuario);
    // The insert needs an open dataset, and the list may be closed at this point.
    if (!cdsConsulta->Active()) ReabreConsultas();
    if (emEdicao(cdsConsulta)) cdsConsulta->Cancel();
    // The row gets a provisional code and no reception. CarregaConsulta accepts it because the
    // code is filled, and takes its path for a consultation without reception.
    cdsConsulta->Insert();
    cdsConsulta->SetValue(F_COD, TFuncaoGeral::ValorGenerator(QStringLiteral("ConsultaNovo"), false));
    // Closed before loading, so Paciente() gives 0 until a reception is chosen.
    cdsRecepcao->Close();
    CarregaConsulta();
    edtCodFAA->setFocus();
}

// Saving always ends in a new blank consultation, with the focus on the reception edit; when a
// check fails the screen stays.
void TfrmConsultaMedica::btnGravarClick() { NovaConsulta(true); }

void TfrmConsultaMedica::btnCancelarClick()
{
    // The default answer is No, so Enter pressed by accident keeps the work.
    if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Confirmação"),
                         QStringLiteral("Todas as alterações realizadas serão perdidas.\r\n\r\nTem certeza que deseja cancelar ?"),
                         mbYes | mbNo, mbNo)
        == mbYes)
        NovaConsulta(false);
}

// ---------------------------------------------------------------- delete

void TfrmConsultaMedica::btnExcluirClick()
{
    // Both codes are needed, because the deletion works on the consultation and its reception
    // together.
    if (edtCodCons->text().trimmed().isEmpty() || edtCodFAA->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Digite a recepção"));
        return;
    }
    const qint64 faa = codigoDe(edtCodFAA->text());
    const qint64 cod = codigoDe(edtCodCons->text());
    // The closed competence is that of the FAA's own unit.
    const auto at = Conexao()->select(QStringLiteral("select unid, comp from atendnovo where cod = ?"), {faa});
    // Unit and period are read from the database, not from the screen. A stored period with fewer
    // than six characters is replaced by the month of the session. A reception not found skips
    // this test.
    if (!at.isEmpty()) {
        const QString comp = at[0][1].toString().trimmed();
        if (TFuncaoLocal::CompetenciaBPAEncerrada(at[0][0].toString(),
                                                  comp.size() >= 6 ? comp.left(6)
                                                                   : dataSessao().toString(QStringLiteral("yyyyMM")),
                                                  true))
            return;
    }
    if (Dialogs::message(TMsgIcon::Warning, QStringLiteral("Morvexa"), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo, mbNo)
        != mbYes)
        return;
    // The position is remembered because reopening the list goes back to the first row.
    const int registro = m_consultas->RecNo();
    try {
        TExclusaoConsulta::Exclui(*Conexao(), cod, faa);
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Exclusão não permitida. Registro Vinculado a Outros Registro\r\n")
                               + e.message());
        return;
    }
    dbedtALTURA->clear();
    // The deleted row may still be open for editing in memory; it is cancelled so that it is not
    // taken for pending work later.
    if (emEdicao(cdsConsulta)) cdsConsulta->Cancel();
    LimpaTela();
    ReabreConsultas();
    edtCodFAA->clear();
    edtCodCons->clear();
    if (!cdsConsulta->IsEmpty()) {
        // Returns to the neighbour of the deleted row. Deleting the fifth of five leaves four, and
        // min(max(1, 5), 4) gives 4; deleting the second keeps position 2, now the following
        // consultation.
        m_consultas->SetRecNo(qMin(qMax(1, registro), m_consultas->RecordCount()));
        m_consultas->CarregaLinha();
        CarregaConsulta();
    } else {
        // With no consultation left the reception is closed too, so no patient remains on screen.
        cdsRecepcao->Close();
    }
}

// ---------------------------------------------------------------- print and other windows

void TfrmConsultaMedica::BitImprmirFAAClick()
{
    if (!SalvaPendencias(false) || edtCodFAA->text().trimmed().isEmpty()) return;
    const auto l = Conexao()->select(QStringLiteral("select cod, med, enferm, pac, unid, convenio_cod from atendnovo where cod = ?"),
                                     {codigoDe(edtCodFAA->text())});
    if (l.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("FAA Inexistente !"), edtCodFAA);
        return;
    }
    // The print routine is a callable set from outside this form; when it was not set, the user is
    // told instead of an empty function being called.
    if (!ImprimeFAA) {
        TFuncaoGeral::Mensagem(QStringLiteral("Classe não registrada: < ImprimeFAA >.\r\n\r\nEntre em contato com o Suporte."));
        return;
    }
    // The arguments do not follow the select list: the unit, column 4, goes before the patient,
    // column 3.
    ImprimeFAA(l[0][0].toLongLong(), l[0][1].toLongLong(), l[0][2].toLongLong(), l[0][4].toLongLong(), l[0][3].toLongLong());
}

void TfrmConsultaMedica::btnHistoricoClick()
{
    TFuncaoConfig::AbreForm(QStringLiteral("frmHistoricoPaciente"), 0, 0, 2);
}

void TfrmConsultaMedica::btnAutMedClick() { TFuncaoConfig::AbreForm(QStringLiteral("frmEncaminhamento"), 0, 0, 2); }

void TfrmConsultaMedica::btnGraficoClick()
{
    // The form is created without being shown, so the patient can be filled in before the user
    // sees it. A form that cannot be created ends the action.
    QWidget* w = TFuncaoConfig::CriaForm(QStringLiteral("frmGraficoTriagem"), false, false, 2);
    if (!w) return;
    const qint64 pac = Paciente();
    if (pac != 0) {
        if (auto* e = w->findChild<QLineEdit*>(QStringLiteral("edtCodPac"))) {
            // The target is known by name alone: its edit is filled and its exit method invoked as
            // if the user had typed the code. Renaming either would open the window without a
            // patient, and no error would appear here.
            e->setText(QString::number(pac));
            QMetaObject::invokeMethod(w, "edtCodPacExit");
        }
    }
    TFuncaoConfig::MostraForm(w);
}

void TfrmConsultaMedica::btnResExameClick()
{
    // The window is found by class name in the registry, which avoids a dependency on its header.
    const TFabricaForm fabrica = TClassRegistry::Acha(QStringLiteral("TfrmResultadoExames"));
    if (!fabrica) {
        TFuncaoGeral::Mensagem(QStringLiteral("Classe não registrada: < TfrmResultadoExames >.\r\n\r\nEntre em contato com o Suporte."));
        return;
    }
    QWidget* w = fabrica();
    // The patient goes into the edit before the button is clicked, since the click is meant to
    // work with it. Both are looked up by object name and skipped if absent.
    if (auto* e = w->findChild<QLineEdit*>(QStringLiteral("Edit1"))) e->setText(QString::number(Paciente()));
    if (auto* b = w->findChild<QPushButton*>(QStringLiteral("Button1"))) b->click();
    TFuncaoConfig::MostraForm(w);
}

void TfrmConsultaMedica::btnFecharClick() { fechaJanela(); }

// ---------------------------------------------------------------- navigation

void TfrmConsultaMedica::BtnFirstClick()
{
    SalvaPendencias(true);
    // Offered once per showing at most after a Yes, because MostraTodas stays set until FormShow
    // clears it. No is the default, as loading the whole table can be slow.
    if (!MostraTodas
        && Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(),
                            QStringLiteral("Atualmente estão sendo mostrados apenas os últimos lançamentos.\r\n\r\n"
                                           " Deseja mostrar TODOS lançamentos ? Esta opção pode ser demorada."),
                            mbYes | mbNo, mbNo)
               == mbYes) {
        MostraTodas = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ReabreConsultas();
        QApplication::restoreOverrideCursor();
        TFuncaoGeral::Mensagem(QString::number(m_consultas->RecordCount()) + QStringLiteral(" Consultas carregadas"));
    }
    // A new row still in insert does not count as an empty list, so the button can still leave it
    // and go to the first stored consultation.
    if (!cdsConsulta->Active() || listaVazia()) return;
    if (emEdicao(cdsConsulta)) cdsConsulta->Cancel();
    m_consultas->First();
    // Loads the row before the screen is filled, because CarregaConsulta reads cdsConsulta and not
    // the list.
    m_consultas->CarregaLinha();
    CarregaConsulta();
    TFuncaoGeral::MostraPosicaoRegistro(BtnPrior, BtnNext, *m_consultas);
}

// Shared by the previous, next and last buttons; the letter P, N or L tells the direction. The
// screen is refilled after the move.
void TfrmConsultaMedica::navega(const QString& letra)
{
    // This local object lives until the end of the method, so it covers both the move and the
    // loading.
    TFuncaoConfig::TJanelaEmAcao emAcao(this);
    TFuncaoConfig::Navega(BtnPrior, BtnNext, *m_consultas, letra, true);
    CarregaConsulta();
}

void TfrmConsultaMedica::BtnPriorClick() { navega(QStringLiteral("P")); }
void TfrmConsultaMedica::BtnNextClick() { navega(QStringLiteral("N")); }
void TfrmConsultaMedica::BtnLastClick() { navega(QStringLiteral("L")); }

void TfrmConsultaMedica::pgctrlConsultaChange()
{
    // A blank doctor is not refused, so the tabs can be seen before one is chosen. The test runs
    // on each change of tab, because enabling works on one page at a time.
    const bool negado = !edtCodDoutor->text().trimmed().isEmpty() && ProfissionalNaoPermitido(edtCodDoutor->text());
    if (QWidget* aba = pgctrlConsulta->currentWidget()) aba->setEnabled(!negado);
    btnGravar->setEnabled(!negado);
    if (pgctrlConsulta->currentWidget() == tbshtAtencaoBasica) tbshtAtencaoBasicaShow();
}

// ---------------------------------------------------------------- procedures

void TfrmConsultaMedica::edtCBOEnter()
{
    // Entering the CBO starts the procedure over. When the doctor has exactly one procedure
    // registered for this unit and CBO, it is filled in, validated and skipped; with none or
    // several the user has to choose.
    edtProced->clear();
    if (edtCBO->text().trimmed().isEmpty() || edtCodDoutor->text().trimmed().isEmpty()
        || edtCBODoutor->text().trimmed().isEmpty())
        return;
    const auto l = Conexao()->select(QStringLiteral("select proced from funcproced where med = ? and unid = ? and cbo = ?"),
                                     {codigoDe(edtCodDoutor->text()), codigoDe(unidadeSessao()), edtCBO->text().trimmed()});
    if (l.size() == 1) {
        edtProced->setText(l[0][0].toString());
        edtProcedExit();
        edtCodServico->setFocus();
    } else {
        edtProced->selectAll();
    }
}

// The description also serves as the check: btnInclProcedClick refuses a CBO whose description is
// blank, which covers both an empty and an unknown code.
void TfrmConsultaMedica::edtCBOExit()
{
    const QString cbo = edtCBO->text().trimmed();
    edtDescrCBO->setText(cbo.isEmpty() ? QString()
                                       : Conexao()->selectValue(QStringLiteral("select descricao from cbo where codigo = ?"),
                                                                {cbo})
                                             .toString());
}

// Validates the typed procedure. An unknown or inactive code is erased, so an empty name means
// that no usable procedure is chosen, and the searches and the inclusion test exactly that.
void TfrmConsultaMedica::edtProcedExit()
{
    edtNomeProced->clear();
    const QString proced = edtProced->text().trimmed();
    if (proced.isEmpty()) return;
    const QString sql = QStringLiteral("select p.nome from procednovo p ")
                        + TFuncaoLocal::SQLInstrumentoRegistro(QStringLiteral("p.codigo"), true, true)
                        + QStringLiteral(" where p.codigo = ? and p.ativo = 'S'");
    const auto l = Conexao()->select(sql, {proced});
    if (l.isEmpty()) {
        edtProced->clear();
        return;
    }
    edtNomeProced->setText(l[0][0].toString());
    // Runs only for a procedure that was accepted, with the session's unit.
    TFuncaoLocal::VerificaComplexidade(int(codigoDe(unidadeSessao())), proced);
}

// Suggests the service for the procedure and chosen period. A single active service is filled in
// and the focus moves on to the classification, whose own enter does the same; so one unambiguous
// procedure can complete several fields in a row.
void TfrmConsultaMedica::edtCodServicoEnter()
{
    const QString proced = edtProced->text().trimmed();
    if (proced.isEmpty() || CompetenciaProcedimentos.isEmpty()) return;
    // Cleared before the query, since service and classification chosen for another procedure
    // would not belong to this one.
    for (QLineEdit* e : {edtCodServico, edtNomeServico, edtCodClass, edtNomeClass}) e->clear();
    try {
        const auto l = Conexao()->select(
            QStringLiteral("select distinct ps.id_servico from procednovo_serv_clas ps join servico s on s.id = ps.id_servico "
                           "where ps.id_procednovo = ? and ps.competencia = ? and s.ativo = 'S' order by ps.id_servico"),
            {proced, CompetenciaProcedimentos});
        if (l.size() == 1) {
            edtCodServico->setText(l[0][0].toString());
            edtCodServicoExit();
            edtCodClass->setFocus();
            return;
        }
    } catch (const DbError&) {
    }
    // Reached with none or several services, and also after a database error: the user then types
    // or searches the code.
    edtCodServico->selectAll();
}

void TfrmConsultaMedica::edtCodServicoExit()
{
    edtNomeServico->clear();
    const QString s = edtCodServico->text().trimmed();
    if (s.isEmpty()) return;
    // A code the database cannot compare with the numeric key raises an error; it is treated as
    // not found and leaves the name blank.
    try {
        edtNomeServico->setText(
            Conexao()->selectValue(QStringLiteral("select descricao from servico where id = ?"), {s}).toString());
    } catch (const DbError&) {
    }
}

// Same pattern as for the service, one level down: procedure, service and period together must
// give a single classification for it to be filled in.
void TfrmConsultaMedica::edtCodClassEnter()
{
    const QString s = edtCodServico->text().trimmed();
    if (s.isEmpty()) return;
    edtCodClass->clear();
    edtNomeClass->clear();
    try {
        const auto l = Conexao()->select(
            QStringLiteral("select distinct id_classificacao from procednovo_serv_clas where id_procednovo = ? and "
                           "id_servico = ? and competencia = ?"),
            {edtProced->text().trimmed(), s, CompetenciaProcedimentos});
        if (l.size() == 1) {
            edtCodClass->setText(l[0][0].toString());
            edtCodClassExit();
            edtCodCID->setFocus();
            return;
        }
    } catch (const DbError&) {
    }
    edtCodClass->selectAll();
}

void TfrmConsultaMedica::edtCodClassExit()
{
    edtNomeClass->clear();
    // A classification is identified only within its service, so both codes are needed for the
    // description.
    const QString s = edtCodServico->text().trimmed(), c = edtCodClass->text().trimmed();
    if (s.isEmpty() || c.isEmpty()) return;
    try {
        edtNomeClass->setText(Conexao()
                                  ->selectValue(QStringLiteral("select descricao from servico_classificacao "
                                                               "where id_servico = ? and id_classificacao = ?"),
                                                {s, c})
                                  .toString());
    } catch (const DbError&) {
    }
}

// Only shows the description; an unknown code stays in the field with a blank name.
void TfrmConsultaMedica::edtCodCIDExit()
{
    const QString cid = edtCodCID->text().trimmed();
    edtNomeCIDProc->setText(cid.isEmpty() ? QString()
                                          : Conexao()->selectValue(QStringLiteral("select descr from cid10 where cod = ?"),
                                                                   {cid.toUpper()})
                                                .toString());
}

// Adds a procedure to cdsProced in memory; it reaches the database with the next save. The checks
// use the descriptions rather than the codes, because a description is present only for a code
// that was found.
void TfrmConsultaMedica::btnInclProcedClick()
{
    if (edtCodFAA->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Digite o código da consulta"));
        return;
    }
    if (edtNomeDoutor->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código do funcionário vazio."));
        return;
    }
    if (edtDescrCBO->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código C.B.O. vazio."));
        return;
    }
    if (edtNomeProced->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Procedimento vazio"));
        return;
    }
    // The list may be closed, for example without a patient; it is then opened for the
    // consultation's reception before rows are compared or added.
    if (!cdsProced->Active()) reabre(cdsProced, cdsConsulta->Value(F_CODREP));
    const qint64 func = codigoDe(edtCodDoutor->text());
    const QString cbo = edtCBO->text().trimmed(), proced = edtProced->text().trimmed();
    // The same professional, CBO and procedure may be repeated, but only after a question whose
    // default is No. One match is enough, hence the break after a Yes.
    for (int i = 0; i < cdsProced->RecordCount(); ++i) {
        if (cdsProced->RowValue(i, cdsProced->FieldByName(QStringLiteral("FUNC"))->Index()).toLongLong() == func
            && cdsProced->RowValue(i, cdsProced->FieldByName(QStringLiteral("CODCBO"))->Index()).toString() == cbo
            && cdsProced->RowValue(i, cdsProced->FieldByName(QStringLiteral("CODPROCED"))->Index()).toString() == proced) {
            if (Dialogs::message(TMsgIcon::Warning, QStringLiteral("Morvexa"),
                                 QStringLiteral("Procedimento ja existente para este atendimento. Continua ?"), mbYes | mbNo,
                                 mbNo)
                != mbYes)
                return;
            break;
        }
    }
    // Without a loaded reception the helpers below give empty texts, so the validation still
    // receives all of its arguments.
    const bool temFAA = cdsRecepcao->Active() && !cdsRecepcao->IsEmpty();
    const auto texto = [&](const char* campo) {
        return temFAA ? cdsRecepcao->FieldByName(QLatin1String(campo))->AsString() : QString();
    };
    const auto data = [&](const char* campo) {
        return temFAA ? cdsRecepcao->FieldByName(QLatin1String(campo))->AsDate().toString(QStringLiteral("dd/MM/yyyy"))
                      : QString();
    };
    // The rules for age, sex, date, CBO and CID are judged by this call before the row is created,
    // so a refusal leaves nothing to undo.
    if (!TFuncaoLocal::ValidaProcedimento(texto("PAC"), data("NASC_PACIENTES"), texto("SEXO_PACIENTES"),
                                          edtCodDoutor->text().trimmed(), data("DATA"), proced, cbo,
                                          edtCodCID->text().trimmed()))
        return;
    cdsProced->Append();
    cdsProced->SetValue(QStringLiteral("CODAT"), cdsConsulta->Value(F_CODREP));
    cdsProced->SetValue(QStringLiteral("FUNC"), func);
    cdsProced->SetValue(QStringLiteral("CODCBO"), cbo);
    cdsProced->SetValue(QStringLiteral("CODPROCED"), proced);
    // Optional codes left blank are stored as null and not as empty text, here and in the two
    // fields that follow.
    cdsProced->SetValue(QStringLiteral("ID_SERVICO"), edtCodServico->text().trimmed().isEmpty()
                                                          ? QVariant()
                                                          : QVariant(edtCodServico->text().trimmed()));
    cdsProced->SetValue(QStringLiteral("ID_CLASSIFICACAO"), edtCodClass->text().trimmed().isEmpty()
                                                                ? QVariant()
                                                                : QVariant(edtCodClass->text().trimmed()));
    cdsProced->SetValue(QStringLiteral("CID10"), edtCodCID->text().trimmed().isEmpty()
                                                     ? QVariant()
                                                     : QVariant(edtCodCID->text().trimmed().toUpper()));
    cdsProced->SetValue(QStringLiteral("USUARIO_COD"), codigoDe(usuario()));
    cdsProced->SetValue(QStringLiteral("EXC"), 0);
    // Filled from the screen because the joined name comes only with a new reading of the query;
    // without it the grid would show a blank description until then.
    cdsProced->SetValue(QStringLiteral("NOME"), edtNomeProced->text());
    cdsProced->Post();
    // The CBO stays, so several procedures can be entered in a row for the same speciality.
    for (QLineEdit* e : {edtProced, edtNomeProced, edtCodServico, edtNomeServico, edtCodClass, edtNomeClass, edtCodCID,
                         edtNomeCIDProc})
        e->clear();
    edtProced->setFocus();
}

void TfrmConsultaMedica::btnExclProcedClick()
{
    // Removes the row from the dataset in memory; the deletion counts as a pending change and is
    // written by the next save.
    if (!cdsProced->Active() || cdsProced->IsEmpty()) return;
    if (Dialogs::message(TMsgIcon::Warning, QStringLiteral("Morvexa"), QStringLiteral("Excluir este item ?"),
                         mbYes | mbNo, mbYes)
        == mbYes)
        cdsProced->Delete();
}

// The searches of the procedure tab. What the user typed reaches them as
// bound values (Parametros); only our own integers are written into the text.

void TfrmConsultaMedica::spbtnPesqCBOClick()
{
    if (edtCodDoutor->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("É necessário informar o funcionário."));
        return;
    }
    // The focus goes to the CBO edit before the search opens. Its enter clears the procedure,
    // which would not necessarily suit the CBO about to be chosen.
    edtCBO->setFocus();
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Descricao"), QStringLiteral("Descrição do CBO"), QString(), 280);
    // Lists the active specialities of the doctor at all units, each CBO once. The code is
    // converted to an integer before it goes into the text.
    const QString c = p.Pesquisa(
        QStringLiteral("CBO"), QStringLiteral("Codigo"), QStringLiteral("Descricao"),
        QStringLiteral("select distinct c.codigo, c.descricao from funcesp e join cbo c on c.codigo = e.cbo "
                       "where e.codfunc = %1 and e.ativo = 'S' order by c.descricao")
            .arg(codigoDe(edtCodDoutor->text())),
        false);
    if (c.isEmpty()) return;
    edtCBO->setText(c);
    edtCBOExit();
    edtProced->setFocus();
}

void TfrmConsultaMedica::spbtnPesqProcedClick()
{
    const QString sql = QStringLiteral("select p.codigo, p.nome, rg.registro, p.complex from procednovo p ")
                        + TFuncaoLocal::SQLInstrumentoRegistro(QStringLiteral("p.codigo"), true, true)
                        + QStringLiteral(" where p.ativo = 'S'") + TFuncaoLocal::SQLFiltroCBO(edtCBO->text())
                        + QStringLiteral(" order by p.nome");
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QString(), 80);
    p.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Descrição do Procedimento"), QString(), 600);
    p.AdicionaColuna(QStringLiteral("Registro"), QStringLiteral("Reg"), QStringLiteral("C"), 35);
    p.AdicionaColuna(QStringLiteral("Complex"), QStringLiteral("Complexidade"), QString(), 170);
    const QString c = p.Pesquisa(QStringLiteral("Procedimento"), QStringLiteral("Codigo"), QStringLiteral("Nome"), sql, false);
    if (c.isEmpty()) return;
    edtProced->setText(c);
    // The exit validates the chosen code and fills the name, which does not happen by setting the
    // text alone.
    edtProcedExit();
    edtCodServico->setFocus();
}

void TfrmConsultaMedica::spbtnPesqServicoClick()
{
    const QString proced = edtProced->text().trimmed();
    if (proced.isEmpty() || edtNomeProced->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Procedimento não selecionado."));
        return;
    }
    if (CompetenciaProcedimentos.isEmpty()) return;
    TfrmPesq_Generica p;
    // The values follow the order of the placeholders in the query: procedure first, then period.
    p.Parametros = {proced, CompetenciaProcedimentos};
    p.AdicionaColuna(QStringLiteral("ID_SERVICO"), QStringLiteral("Código"), QStringLiteral("C"), 80);
    p.AdicionaColuna(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Serviço"), QString(), 580);
    const QString c = p.Pesquisa(
        QStringLiteral("Serviços"), QStringLiteral("ID_SERVICO"), QStringLiteral("DESCRICAO"),
        QStringLiteral("select distinct ps.id_servico, s.descricao from procednovo_serv_clas ps "
                       "join servico s on s.id = ps.id_servico where ps.id_procednovo = ? and ps.competencia = ? "
                       "and s.ativo = 'S' order by ps.id_servico"),
        false);
    if (c.isEmpty()) return;
    edtCodServico->setText(c);
    edtCodServicoExit();
    edtCodClass->setFocus();
}

void TfrmConsultaMedica::spbtnPesqClassClick()
{
    const QString servico = edtCodServico->text().trimmed();
    // The service must be chosen first, because the list depends on procedure, service and period
    // together.
    if (servico.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Serviço não selecionado."));
        return;
    }
    if (CompetenciaProcedimentos.isEmpty()) return;
    TfrmPesq_Generica p;
    // Three placeholders, in the order of the query's conditions. The left join keeps a
    // classification in the list even if its description is not registered.
    p.Parametros = {edtProced->text().trimmed(), servico, CompetenciaProcedimentos};
    p.AdicionaColuna(QStringLiteral("ID_CLASSIFICACAO"), QStringLiteral("Código"), QStringLiteral("C"), 80);
    p.AdicionaColuna(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição da Classificação"), QString(), 580);
    const QString c = p.Pesquisa(
        QStringLiteral("Classificação"), QStringLiteral("ID_CLASSIFICACAO"), QStringLiteral("DESCRICAO"),
        QStringLiteral("select distinct ps.id_classificacao, sc.descricao from procednovo_serv_clas ps "
                       "left join servico_classificacao sc on sc.id_servico = ps.id_servico "
                       "and sc.id_classificacao = ps.id_classificacao where ps.id_procednovo = ? "
                       "and ps.id_servico = ? and ps.competencia = ? order by ps.id_classificacao"),
        false);
    if (c.isEmpty()) return;
    edtCodClass->setText(c);
    edtCodClassExit();
    edtCodCID->setFocus();
}

void TfrmConsultaMedica::spbtnPesqCID2Click()
{
    const QString proced = edtProced->text().trimmed();
    if (proced.isEmpty() || edtNomeProced->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código do procedimento inválido"));
        return;
    }
    QString sql = QStringLiteral("select c.cod, c.descr from cid10 c ");
    TfrmPesq_Generica p;
    // With this setting at N the list holds just the CIDs linked to the procedure; with any other
    // value all of them are offered and no parameter is bound.
    if (valorConfig(QStringLiteral("CruzaBPA_CID")) == QLatin1String("N")) {
        sql += QStringLiteral("where exists (select 1 from procednovo_cid pc where pc.proced_cod = ? and pc.cod_cid = c.cod) ");
        p.Parametros = {proced};
    }
    sql += QStringLiteral("order by c.descr");
    p.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Descr"), QStringLiteral("Descrição do CID"), QString(), 280);
    const QString c = p.Pesquisa(QStringLiteral("CID"), QStringLiteral("Cod"), QStringLiteral("Descr"), sql, false);
    if (c.isEmpty()) return;
    edtCodCID->setText(c);
    edtCodCIDExit();
    btnInclProced->setFocus();
}

// ---------------------------------------------------------------- exam requests

void TfrmConsultaMedica::rbtExameClick()
{
    // The group combo shares its place with the exam combo, so showing one has to hide the other.
    const bool exame = rbtExame->isChecked();
    dbedtCOD_EXAME->setVisible(exame);
    dblcbCOD_EXAME->setVisible(exame);
    dblcbGRUPO_EXAMES->setVisible(!exame);
}

// Adds one exam or a whole group to the consultation's requests, in memory. An exam already in the
// list is skipped without a message, so adding a group after some of its exams completes it and
// duplicates nothing.
void TfrmConsultaMedica::btnIncExameClick()
{
    if (edtCodDoutor->text().trimmed().isEmpty()) {
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Inserção de Exame"), QStringLiteral("Informe o médico"));
        return;
    }
    const qint64 pac = Paciente();
    if (pac == 0) return;
    if (!cdsListaExames->Active()) reabre(cdsListaExames, codigoDe(edtCodCons->text()));
    const int colExame = cdsListaExames->FieldByName(QStringLiteral("COD_EXAME"))->Index();
    // Scans the dataset each time it is called, so exams added earlier in the same loop are seen
    // too.
    auto listado = [&](qint64 exame) {
        for (int i = 0; i < cdsListaExames->RecordCount(); ++i)
            if (cdsListaExames->RowValue(i, colExame).toLongLong() == exame) return true;
        return false;
    };
    // The request takes the code shown in the edit, which for a new consultation is still the
    // provisional one. The description is set by hand for the grid, as the joined column is read
    // only from the database.
    auto acrescenta = [&](qint64 exame, const QString& descricao) {
        cdsListaExames->Append();
        cdsListaExames->SetValue(QStringLiteral("COD_EXAME"), exame);
        cdsListaExames->SetValue(QStringLiteral("COD_CONSULTA"), codigoDe(edtCodCons->text()));
        cdsListaExames->SetValue(QStringLiteral("COD_MEDICO"), codigoDe(edtCodDoutor->text()));
        cdsListaExames->SetValue(QStringLiteral("COD_PACIENTE"), pac);
        cdsListaExames->SetValue(QStringLiteral("DESCRICAO"), descricao);
        cdsListaExames->Post();
    };
    if (rbtGrupoExames->isChecked()) {
        if (dblcbGRUPO_EXAMES->currentIndex() < 0) return;
        const qint64 grupo = dblcbGRUPO_EXAMES->currentData().toLongLong();
        // The groups are resolved from the exam types already in memory, so no query is made.
        // Types without a group are passed over; otherwise a null would read as group 0.
        for (int i = 0; i < cdsTipoExame->RecordCount(); ++i) {
            const QVariant g = cdsTipoExame->RowValue(i, 2);
            const qint64 exame = cdsTipoExame->RowValue(i, 0).toLongLong();
            if (!g.isNull() && g.toLongLong() == grupo && !listado(exame))
                acrescenta(exame, cdsTipoExame->RowValue(i, 1).toString());
        }
        return;
    }
    const qint64 exame = codigoDe(dbedtCOD_EXAME->text());
    // A blank or non-numeric code gives 0 and ends here, as does an exam already requested.
    if (exame == 0 || listado(exame)) return;
    // The code must belong to a known exam type; if the loop finds none, nothing is added.
    for (int i = 0; i < cdsTipoExame->RecordCount(); ++i)
        if (cdsTipoExame->RowValue(i, 0).toLongLong() == exame) {
            acrescenta(exame, cdsTipoExame->RowValue(i, 1).toString());
            return;
        }
}

void TfrmConsultaMedica::btnExcExameClick()
{
    // The default answer is No, and the deletion stays in memory until the consultation is saved.
    if (!cdsListaExames->Active() || cdsListaExames->IsEmpty()) return;
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Confirma Exclusão deste Exame ?"),
                         mbYes | mbNo, mbNo)
        == mbYes)
        cdsListaExames->Delete();
}

void TfrmConsultaMedica::btnImprimeReqExameClick()
{
    if (!cdsListaExames->Active() || cdsListaExames->IsEmpty()) return;
    // Read before the save, because a successful save clears the screen and changes what the edits
    // show.
    const QString codigo = edtCodCons->text().trimmed();
    SalvaPendencias(false);
    // The request is a document of the report generator, for the code shown.
    ReportGenerator()->Imprimir(objectName(), btnImprimeReqExame->objectName(), ReportGenerator()->GetNomeDocumento(),
                                {QStringLiteral("CODIGO")},
                                {codigoDe(codigo)});
}
