// What the register keeps about the patient, shown in the consultation:
// allergies and diseases (edited, written by the consultation's save), the
// family with the members' last records, the programs and the continuous
// medicines.
#include "UConsultaMedica.h"
#include "UConsultaMedicaInterno.h"

#include "Db.h"
#include "Dialogs.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UGravacaoConsulta.h"
#include "UPesq_Generica.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

using namespace consulta_interno;

// Creates the datasets first and the three tabs after them, since each grid is given its dataset
// when it is built.
void TfrmConsultaMedica::montaClinica()
{
    // These two lists are prepared by the class of the consultation's save because they are edited
    // here and written there; the three below are only read.
    TGravacaoConsulta::PreparaListasPaciente(cdsAlergia, cdsDoenca);
    // Takes the family's code and then the patient's, who is left out of the list of relatives.
    // abreListasPaciente must give the parameters in that order. The age is the number of days
    // since birth divided by 365.
    cdsFamilia = listaLeitura(this, "cdsFamilia",
                              QStringLiteral("select cast((current_date - p.nasc_pacientes) / 365 as integer) idade, f.codpessoa, "
                                             "p.nome_pacientes from familia2 f join pacientes p on p.codi_pacientes = f.codpessoa "
                                             "where f.codfamilia = ? and f.codpessoa <> ? order by p.nome_pacientes"));
    // The left join keeps an enrolment whose program has no matching row; its name is then blank.
    // The single parameter is the patient, given through reabre.
    cdsProgramas = listaLeitura(this, "cdsProgramas",
                                QStringLiteral("select x.codi_paciente, x.codi_programa, p.nome_programa, x.matricula, x.data, x.exc "
                                               "from pacientesxprogramas x left join programas p on p.codi_programa = x.codi_programa "
                                               "where x.codi_paciente = ? order by p.nome_programa"));
    // Works like the list of programs: one parameter, the patient, and a medicine without a
    // matching row in medic still appears by its code.
    cdsContinuos = listaLeitura(this, "cdsContinuos",
                                QStringLiteral("select x.codmed, m.nomeabr, x.quant, x.freq, x.vezesdia, x.codpa, x.almox_cod, "
                                               "x.unid_cod from pacmed x left join medic m on m.cod = x.codmed where x.codpa = ? "
                                               "order by m.nomeabr"));

    // "Alergias / Doenças"
    tbshtAlergias = componente<QWidget>(this, "tbshtAlergias");
    // p stands for the tab being built and is pointed at the next tab in each section below.
    QWidget* p = tbshtAlergias;
    auto* grpAle = componente<QGroupBox>(p, "grpAlergias");
    grpAle->setTitle(QStringLiteral("  Alergias  "));
    edtCodMedic = componente<QLineEdit>(grpAle, "edtCodMedic");
    spbtnPesqMedic = botaoPesquisa(grpAle, "spbtnPesqMedic");
    spbtnCriaMedic = botaoPesquisa(grpAle, "spbtnCriaMedic");
    spbtnCriaMedic->setText(QStringLiteral("+"));
    edt_medicamento = componente<QLineEdit>(grpAle, "edt_medicamento");
    // The name cannot be typed: it comes from the code, and btnInclAlergiaClick takes an empty
    // name to mean that the code was not found.
    edt_medicamento->setReadOnly(true);
    btnInclAlergia = botao<QPushButton>(grpAle, "btnInclAlergia", QStringLiteral("Item &+"));
    btnExclAlergia = botao<QPushButton>(grpAle, "btnExclAlergia", QStringLiteral("Item &-"));
    // The dataset also carries PAC and EXC, which are filled when a row is added but are not shown
    // in the grid.
    grdPacientesAle = gradeLista(grpAle, "grdPacientesAle", cdsAlergia, {QStringLiteral("MED"), QStringLiteral("NOMEABR")},
                                 {QStringLiteral("Código"), QStringLiteral("Medicamento")}, this);
    auto* grpDoe = componente<QGroupBox>(p, "grpDoencas");
    grpDoe->setTitle(QStringLiteral("  Doenças  "));
    edtCodDoenca = componente<QLineEdit>(grpDoe, "edtCodDoenca");
    spbtnPesqDoenca = botaoPesquisa(grpDoe, "spbtnPesqDoenca");
    spbtnCriaDoenca = botaoPesquisa(grpDoe, "spbtnCriaDoenca");
    spbtnCriaDoenca->setText(QStringLiteral("+"));
    edt_doencas = componente<QLineEdit>(grpDoe, "edt_doencas");
    // As with the medicine, this name comes only from the code and is what btnInclDoencaClick
    // tests.
    edt_doencas->setReadOnly(true);
    btnInclDoenca = botao<QPushButton>(grpDoe, "btnInclDoenca", QStringLiteral("Item &+"));
    btnExclDoenca = botao<QPushButton>(grpDoe, "btnExclDoenca", QStringLiteral("Item &-"));
    grdPacientesDoe = gradeLista(grpDoe, "grdPacientesDoe", cdsDoenca, {QStringLiteral("DOENCA"), QStringLiteral("NOME")},
                                 {QStringLiteral("Código"), QStringLiteral("Doença")}, this);
    // Both groups get the same layout. The two tuples must list their widgets in the order of the
    // names above and with the same pointer types, or the braced list has no common type and does
    // not compile.
    for (const auto& [grp, cod, pesq, cria, nome, inc, exc, gr] :
         {std::tuple{grpAle, edtCodMedic, spbtnPesqMedic, spbtnCriaMedic, edt_medicamento, btnInclAlergia, btnExclAlergia,
                     grdPacientesAle},
          std::tuple{grpDoe, edtCodDoenca, spbtnPesqDoenca, spbtnCriaDoenca, edt_doencas, btnInclDoenca, btnExclDoenca,
                     grdPacientesDoe}}) {
        auto* g = new QGridLayout(grp);
        g->addWidget(rotulo(QStringLiteral("Código:"), cod, grp), 0, 0);
        g->addWidget(cod, 0, 1);
        g->addWidget(pesq, 0, 2);
        g->addWidget(cria, 0, 3);
        g->addWidget(nome, 0, 4);
        g->addLayout(linhaDeBotoes({inc, exc}), 1, 0, 1, 5);
        g->addWidget(gr, 2, 0, 1, 5);
    }
    {
        auto* g = new QGridLayout(p);
        g->addWidget(grpAle, 0, 0);
        g->addWidget(grpDoe, 0, 1);
    }

    // "Família"
    tbshtFamilia = componente<QWidget>(this, "tbshtFamilia");
    p = tbshtFamilia;
    // The connection to this grid's selection model, made at the end of this method, is tied to
    // the model the grid has then; giving the grid another model later would cut the memo off from
    // the cursor.
    grdFamilia = gradeLista(p, "grdFamilia", cdsFamilia,
                            {QStringLiteral("IDADE"), QStringLiteral("CODPESSOA"), QStringLiteral("NOME_PACIENTES")},
                            {QStringLiteral("Idade"), QStringLiteral("Código"), QStringLiteral("Nome")}, this);
    edtMicroArea = componente<QLineEdit>(p, "edtMicroArea");
    edtAgenteSaude = componente<QLineEdit>(p, "edtAgenteSaude");
    for (QLineEdit* e : {edtMicroArea, edtAgenteSaude}) e->setReadOnly(true);
    // The records of the relatives can be read here but are not edited; grdFamiliaColEnter writes
    // the text.
    memProntFam = memo(p, "memProntFam", true);
    memProntFam->setAccessibleName(QStringLiteral("Prontuário da família"));
    {
        auto* g = new QGridLayout(p);
        g->addWidget(rotulo(QStringLiteral("Micro Área.:"), edtMicroArea, p), 0, 0);
        g->addWidget(edtMicroArea, 0, 1);
        g->addWidget(rotulo(QStringLiteral("Ag. Saúde.:"), edtAgenteSaude, p), 0, 2);
        g->addWidget(edtAgenteSaude, 0, 3);
        g->addWidget(grdFamilia, 1, 0, 1, 4);
        g->addWidget(memProntFam, 0, 4, 2, 1);
    }

    // "Programas / Contínuos"
    tbshtProgramas = componente<QWidget>(this, "tbshtProgramas");
    p = tbshtProgramas;
    grdProgramas = gradeLista(p, "grdProgramas", cdsProgramas,
                              {QStringLiteral("NOME_PROGRAMA"), QStringLiteral("MATRICULA"), QStringLiteral("DATA")},
                              {QStringLiteral("Programa"), QStringLiteral("Matrícula"), QStringLiteral("Data")}, this);
    grdProgramas->setAccessibleName(QStringLiteral("Programas"));
    grdContinuos = gradeLista(p, "grdContinuos", cdsContinuos,
                              {QStringLiteral("CODMED"), QStringLiteral("NOMEABR"), QStringLiteral("QUANT"),
                               QStringLiteral("FREQ"), QStringLiteral("VEZESDIA")},
                              {QStringLiteral("Código"), QStringLiteral("Medicamento"), QStringLiteral("Quant."),
                               QStringLiteral("Freq."), QStringLiteral("Vezes/Dia")},
                              this);
    grdContinuos->setAccessibleName(QStringLiteral("Contínuos"));
    {
        auto* v = new QVBoxLayout(p);
        v->addWidget(grdProgramas);
        v->addWidget(grdContinuos);
    }

    connect(spbtnPesqMedic, &QToolButton::clicked, this, &TfrmConsultaMedica::spbtnPesqMedicClick);
    connect(spbtnPesqDoenca, &QToolButton::clicked, this, &TfrmConsultaMedica::spbtnPesqDoencaClick);
    connect(spbtnCriaMedic, &QToolButton::clicked, this, &TfrmConsultaMedica::spbtnCriaMedicClick);
    connect(spbtnCriaDoenca, &QToolButton::clicked, this, &TfrmConsultaMedica::spbtnCriaDoencaClick);
    connect(btnInclAlergia, &QPushButton::clicked, this, &TfrmConsultaMedica::btnInclAlergiaClick);
    connect(btnExclAlergia, &QPushButton::clicked, this, &TfrmConsultaMedica::btnExclAlergiaClick);
    connect(btnInclDoenca, &QPushButton::clicked, this, &TfrmConsultaMedica::btnInclDoencaClick);
    connect(btnExclDoenca, &QPushButton::clicked, this, &TfrmConsultaMedica::btnExclDoencaClick);
    // The memo follows the member under the cursor.
    connect(grdFamilia->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex&, const QModelIndex&) { grdFamiliaColEnter(); });
    // The code fields send their events through the window's event filter.
    for (QWidget* w : std::initializer_list<QWidget*>{edtCodMedic, edtCodDoenca}) w->installEventFilter(this);
}

// The patient's lists, reopened with each consultation.
void TfrmConsultaMedica::abreListasPaciente()
{
    // The patient must already be set in the window, because each list below is read for the value
    // that Paciente() returns now.
    const qint64 pac = Paciente();
    reabre(cdsProgramas, pac);
    reabre(cdsContinuos, pac);
    // One family is taken even if the patient has rows in several. A null result means that the
    // patient belongs to none.
    const QVariant familia = Conexao()->selectValue(
        QStringLiteral("select first 1 codfamilia from familia2 where codpessoa = ?"), {pac});
    cdsFamilia->Close();
    // Without a family, -1 is bound in place of null, so the list still opens and has a value to
    // compare. The order is that of the query: the family's code, then the patient to leave out.
    cdsFamilia->SetParams({familia.isNull() ? QVariant(-1) : familia, pac});
    cdsFamilia->Open();
    // Cleared even when nothing is found below, so a patient without a family or a household does
    // not show the previous one's area and agent. The memo is cleared after the list has opened,
    // which also drops anything the opening wrote into it.
    edtMicroArea->clear();
    edtAgenteSaude->clear();
    memProntFam->clear();
    if (!familia.isNull()) {
        // Picks one household of the family. Rows marked 'S' in familia_mudou are skipped and null
        // counts as 'N'. The latest registration date wins, missing dates come last, and the
        // higher cod_domicilio_familia settles a tie. The left joins still return a row for a
        // household without a micro-area or an agent, with blanks.
        const auto l = Conexao()->select(
            QStringLiteral("select first 1 m.descricao, f.nome from domicilio_familia df "
                           "join domicilio d on d.cod = df.cod_domicilio left join microarea m on m.cod = d.cod_microarea "
                           "left join funcionarios f on f.cod = m.agente "
                           "where df.cod_familia = ? and coalesce(df.familia_mudou, 'N') <> 'S' "
                           "order by d.dt_cadastro desc nulls last, df.cod_domicilio_familia desc"),
            {familia});
        if (!l.isEmpty()) {
            edtMicroArea->setText(l[0][0].toString());
            edtAgenteSaude->setText(l[0][1].toString());
        }
    }
}

// Shows the last records of the relative under the cursor. It runs whenever the current cell
// changes, so a move to another column of the same row reads them again.
void TfrmConsultaMedica::grdFamiliaColEnter()
{
    memProntFam->clear();
    // With no relative there is no code to search for, and the memo stays empty.
    if (!cdsFamilia->Active() || cdsFamilia->IsEmpty()) return;
    // Reads at most five consultations, newest first, with the higher attendance code first on the
    // same date. The columns are used by position below: 0 is the record's text, 1 the attendance,
    // 2 the date, 3 and 4 the two CID codes, 5 and 6 their descriptions.
    const auto linhas = Conexao()->select(
        QStringLiteral("select first 5 c.pront, a.cod, a.data, c.cid, c.cidsec, "
                       "(select d.descr from cid10 d where d.cod = c.cid), "
                       "(select d.descr from cid10 d where d.cod = c.cidsec) "
                       "from consultanovo c join atendnovo a on a.cod = c.codrep where a.pac = ? "
                       "order by a.data desc, a.cod desc"),
        {cdsFamilia->Value(QStringLiteral("CODPESSOA"))});
    QStringList texto;
    // This line appears only when the query returns nothing. Rows with an empty text are skipped
    // in the loop, so five rows can give fewer entries, or none and an empty memo.
    if (linhas.isEmpty()) texto << QStringLiteral("Nenhum Prontuário anterior");
    for (const QVariantList& l : linhas) {
        if (l[0].toString().isEmpty()) continue;
        texto << QStringLiteral("Data.: ") + textoData(l[2]) + QStringLiteral("  Nr.FAA.: ") + l[1].toString();
        // A CID line is written only if there is a code; the code is trimmed before the hyphen and
        // the description. The secondary one below follows the same rule.
        if (!l[3].toString().trimmed().isEmpty())
            texto << QStringLiteral("CID.: ") + l[3].toString().trimmed() + QLatin1Char('-') + l[5].toString();
        if (!l[4].toString().trimmed().isEmpty())
            texto << QStringLiteral("CID SEC.: ") + l[4].toString().trimmed() + QLatin1Char('-') + l[6].toString();
        // Each record ends with a dashed line and a line holding one space, which separates it
        // from the next older one.
        texto << l[0].toString() << QStringLiteral("---------------------------------") << QStringLiteral(" ");
    }
    memProntFam->setPlainText(texto.join(QLatin1Char('\n')));
    QTextCursor c = memProntFam->textCursor();
    // Puts the cursor near the start, at the newest record. characterCount includes the final
    // paragraph mark, so the last valid position is one less: an empty memo counts 1 and gives
    // position 0, a text of 26 characters counts 27 and gives 1.
    c.setPosition(qMin(1, memProntFam->document()->characterCount() - 1));
    memProntFam->setTextCursor(c);
}

// ---------------------------------------------------------------- allergies and diseases

void TfrmConsultaMedica::edtCodMedicExit()
{
    // Clearing the name first means that an empty or unknown code leaves it blank;
    // btnInclAlergiaClick relies on this to refuse the code.
    edt_medicamento->clear();
    const qint64 cod = codigoDe(edtCodMedic->text());
    if (edtCodMedic->text().trimmed().isEmpty()) return;
    edt_medicamento->setText(Conexao()->selectValue(QStringLiteral("select nome from medic where cod = ?"), {cod}).toString());
}

// Does for diseases what edtCodMedicExit does for medicines, with the same blank name when the
// code is empty or unknown.
void TfrmConsultaMedica::edtCodDoencaExit()
{
    edt_doencas->clear();
    const qint64 cod = codigoDe(edtCodDoenca->text());
    if (edtCodDoenca->text().trimmed().isEmpty()) return;
    edt_doencas->setText(Conexao()->selectValue(QStringLiteral("select nome from doencas where cod = ?"), {cod}).toString());
}

void TfrmConsultaMedica::spbtnPesqMedicClick()
{
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Descrição do Medicamento"), QString(), 280);
    // The search offers the medicines with vacina = 0, in order of name, and returns the code
    // chosen as text.
    const QString c = p.Pesquisa(QStringLiteral("Medicamentos"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                 QStringLiteral("select cod, nome from medic where vacina = 0 order by nome"), false);
    if (c.isEmpty()) return;
    edtCodMedic->setText(c);
    // Setting the text from code does not count as leaving the field, so the name is looked up
    // explicitly. The focus then goes to the button, ready to add the item.
    edtCodMedicExit();
    btnInclAlergia->setFocus();
}

void TfrmConsultaMedica::spbtnPesqDoencaClick()
{
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Descrição da Doenças"), QString(), 280);
    const QString c = p.Pesquisa(QStringLiteral("Doenças"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                 QStringLiteral("select cod, nome from doencas order by nome"), false);
    // Closing the search without a choice leaves the code and the name as they were.
    if (c.isEmpty()) return;
    edtCodDoenca->setText(c);
    edtCodDoencaExit();
    btnInclDoenca->setFocus();
}

// Opens the medicines' own window by its form name. Nothing is brought back from it: a medicine
// registered there still has to be typed or searched for here. Without the data module the
// upper-case setting is passed as 0.
void TfrmConsultaMedica::spbtnCriaMedicClick()
{
    TFuncaoConfig::AbreForm(QStringLiteral("frmMedicamento"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0);
}

// Same as for medicines, with the diseases' window.
void TfrmConsultaMedica::spbtnCriaDoencaClick()
{
    TFuncaoConfig::AbreForm(QStringLiteral("frmDoencas"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0);
}

void TfrmConsultaMedica::btnInclAlergiaClick()
{
    if (edtCodMedic->text().trimmed().isEmpty()) return;
    // The name is read again from the code, since the one on screen may belong to a code typed
    // before; the check and the new row then use a matching pair.
    edtCodMedicExit();
    if (edt_medicamento->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Medicamento não encontrado"));
        return;
    }
    // With the list closed there is nothing to add to, and the typed code stays in its field.
    if (!cdsAlergia->Active()) return;
    const qint64 med = codigoDe(edtCodMedic->text());
    // The column's position is found once and then used to read the code row by row.
    const int c = cdsAlergia->FieldByName(QStringLiteral("MED"))->Index();
    // Keeps each medicine once in the list. With codes 12 and 30 present, typing 30 stops at i = 1
    // with the message and clears the fields for another code; typing 45 passes through the loop
    // and is added.
    for (int i = 0; i < cdsAlergia->RecordCount(); ++i)
        if (cdsAlergia->RowValue(i, c).toLongLong() == med) {
            TFuncaoGeral::Mensagem(QStringLiteral("Medicamento já incluido"));
            edtCodMedic->clear();
            edt_medicamento->clear();
            edtCodMedic->setFocus();
            return;
        }
    // The row is added to the dataset in memory. It carries the patient's code itself, because the
    // save needs to know whose allergy it is, and EXC starts at 0 instead of null.
    cdsAlergia->Append();
    cdsAlergia->SetValue(QStringLiteral("PAC"), Paciente());
    cdsAlergia->SetValue(QStringLiteral("MED"), med);
    cdsAlergia->SetValue(QStringLiteral("NOMEABR"), edt_medicamento->text());
    cdsAlergia->SetValue(QStringLiteral("EXC"), 0);
    cdsAlergia->Post();
    // Ready for the next code, so several medicines can be entered in a row.
    edtCodMedic->clear();
    edt_medicamento->clear();
    edtCodMedic->setFocus();
}

// Follows the same steps as btnInclAlergiaClick on the list of diseases: look the name up again,
// refuse unknown codes, refuse duplicates, then add. A change of rule in one of them normally
// belongs in the other too.
void TfrmConsultaMedica::btnInclDoencaClick()
{
    if (edtCodDoenca->text().trimmed().isEmpty()) return;
    edtCodDoencaExit();
    if (edt_doencas->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Doença não encontrado"));
        return;
    }
    if (!cdsDoenca->Active()) return;
    const qint64 doenca = codigoDe(edtCodDoenca->text());
    const int c = cdsDoenca->FieldByName(QStringLiteral("DOENCA"))->Index();
    // The comparison is by code and not by name, so two diseases registered under the same name
    // can both be in the list.
    for (int i = 0; i < cdsDoenca->RecordCount(); ++i)
        if (cdsDoenca->RowValue(i, c).toLongLong() == doenca) {
            TFuncaoGeral::Mensagem(QStringLiteral("Doença já incluida"));
            edtCodDoenca->clear();
            edt_doencas->clear();
            edtCodDoenca->setFocus();
            return;
        }
    // As with allergies, the name is stored in the row only so that the grid can show it without
    // another query.
    cdsDoenca->Append();
    cdsDoenca->SetValue(QStringLiteral("PAC"), Paciente());
    cdsDoenca->SetValue(QStringLiteral("DOENCA"), doenca);
    cdsDoenca->SetValue(QStringLiteral("NOME"), edt_doencas->text());
    cdsDoenca->SetValue(QStringLiteral("EXC"), 0);
    cdsDoenca->Post();
    edtCodDoenca->clear();
    edt_doencas->clear();
    edtCodDoenca->setFocus();
}

void TfrmConsultaMedica::btnExclAlergiaClick()
{
    // Delete acts on the current record, so a closed or empty list is ruled out before the
    // question is asked.
    if (!cdsAlergia->Active() || cdsAlergia->IsEmpty()) return;
    // Any answer other than mbYes keeps the row. The removal happens in the dataset; this method
    // runs no SQL of its own.
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Confirma Exclusão deste Medicamento ?"),
                         mbYes | mbNo, mbNo)
        == mbYes)
        cdsAlergia->Delete();
}

void TfrmConsultaMedica::btnExclDoencaClick()
{
    // Same check and same confirmation as for allergies, applied to the current disease.
    if (!cdsDoenca->Active() || cdsDoenca->IsEmpty()) return;
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Confirma Exclusão desta Doença ?"),
                         mbYes | mbNo, mbNo)
        == mbYes)
        cdsDoenca->Delete();
}
