/*
 * Runs the sheet for Zika neurological syndrome and microcephaly: six exams, with a date and a
 * result for each, and a patient who may be linked to the register. A static table describes the
 * exams; montaTela turns it into controls and into the Exames list, and ValidaFicha walks that
 * same list, so screen and rules stay in step. The values live in cdsFicha, which FormShow limits
 * to the current unit before handing over to the base class. Patient data flows both ways:
 * TomaPaciente copies it from PACIENTES into the sheet, and PosGravacao sends it back after a
 * save.
 */
#include "USindromeZikaMicrocefalia.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "ULayout.h"
#include "UControlesEsus.h"
#include "UDMConexao.h"
#include "UDateEdit.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralValidacao.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmSindromeZikaMicrocefalia);

namespace {

// Decodes a literal as UTF-8, so accented labels and messages come out the same whatever the local
// code page is.
QString S(const char* t) { return QString::fromUtf8(t); }

// Fixed description of one exam, kept as plain literals until montaTela converts it into a TExame.
// Each option pairs the label on screen with the code stored in the result column.
struct TDefExame {
    const char *data, *resultado, *grupo;
    QList<QPair<QString, QVariant>> opcoes;
    // The text in anterior ends with "anterior a " because ValidaFicha appends the limit date to
    // it; the other three are shown as they stand.
    const char *semData, *semResultado, *posterior, *anterior;
};

// The order of the entries matters. It is the order on screen and of the error messages, and
// montaTela puts the transfontanelle ultrasound and whatever follows it into the imaging box, so a
// non-imaging exam must come before that entry. Result codes run from 1 to 18 across the exams
// without repeating: "Normal" is 3 for the fundus exam but 7 for the ultrasound.
QList<TDefExame> definicoes()
{
    return {
        {"DATA_TESTE_OLHINHO", "RESULT_TESTE_OLHINHO", "Teste do olhinho (Reflexo vermelho)",
         {{S("Presente bilateral"), 1}, {S("Duvidoso ou ausente"), 2}},
         "Informe a data de realização do Teste do Olhinho (Reflexo vermelho)",
         "Informe o Resultado do Teste do Olhinho (Reflexo vermelho)",
         "A data de realização do Teste do Olhinho (Reflexo vermelho) não pode ser maior que a data do atendimento",
         "A data de realização do Teste do Olhinho (Reflexo vermelho) não pode ser anterior a "},
        {"DATA_EXAME_FUNDO_OLHO", "RESULT_EXAME_FUNDO_OLHO", "Exame de fundo de olho (02.11.06.010-0 - Fundoscopia)",
         {{S("Normal"), 3}, {S("Alterado"), 4}},
         "Informe a data de realização do Exame de Fundo de Olho (02.11.06.010-0 - Fundoscopia)",
         "Informe o Resultado do Exame de Fundo de Olho (02.11.06.010-0 - Fundoscopia)",
         "A data de realização do Exame de Fundo de Olho (02.11.06.010-0 - Fundoscopia) não pode ser maior que a data do atendimento",
         "A data de realização do Exame de Fundo de Olho não pode ser anterior a "},
        {"DATA_TESTE_ORELHINHA", "RESULT_TESTE_ORELHINHA",
         "Teste da orelhinha - PEATE (02.11.07.027-0 - Potencial evocado auditivo para triagem auditiva)",
         {{S("Passou"), 5}, {S("Falhou"), 6}},
         "Informe a data de realização do Teste da Orelhinha - PEATE (02.11.07.027-0 - Potencial evocado auditivo para triagem auditiva)",
         "Informe o Resultado do Teste da Orelhinha - PEATE (02.11.07.027-0 - Potencial evocado auditivo para triagem auditiva)",
         "A data de realização do Teste da Orelhinha - PEATE (02.11.07.027-0 - Potencial evocado auditivo para triagem auditiva) não pode "
         "ser maior que a data do atendimento",
         "A data de realização do Teste da Orelhinha - PEATE (02.11.07.027-0 - Potencial evocado auditivo para triagem auditiva) não pode "
         "ser anterior a "},
        {"DATA_USTRANSFONTANELA", "RESULT_USTRANSFONTANELA", "US transfontanela (02.05.02.017-8 - Ultrassonografia transfontanela)",
         {{S("Normal"), 7}, {S("Sugestivo de infecção congênita"), 8}, {S("Outras alterações"), 9}, {S("Indeterminado"), 10}},
         "Informe a data de realização do Teste de US Transfontanela (02.05.02.017-8 - Ultrassonografia transfontanela))",
         "Informe o Resultado do Teste de US Transfontanela (02.05.02.017-8 - Ultrassonografia transfontanela))",
         "A data de realização do Teste de US Ttransfontanela (02.05.02.017-8 - Ultrassonografia transfontanela) não pode ser maior que a "
         "data do atendimento",
         "A data de realização do Teste de US Ttransfontanela (02.05.02.017-8 - Ultrassonografia transfontanela) não pode ser anterior a "},
        {"DATA_TOMOGRAFIA_COMPUTAD", "RESULT_TOMOGRAFIA_COMPUTAD",
         "Tomografia computadorizada (02.06.01.007-9 - Tomografia computadorizada do crânio)",
         {{S("Normal"), 11}, {S("Sugestivo de infecção congênita"), 12}, {S("Outras alterações"), 13}, {S("Indeterminado"), 14}},
         "Informe a data de realização do Teste de Tomografia Computadorizada (02.06.01.007-9 - Tomografia computadorizada do crânio)",
         "Informe o Resultado do Teste de Tomografia Computadorizada (02.06.01.007-9 - Tomografia computadorizada do crânio)",
         "A data de realização do Teste de Tomografia Computadorizada (02.06.01.007-9 - Tomografia computadorizada do crânio) não pode ser "
         "maior que a data do atendimento",
         "A data de realização do Teste de Tomografia Computadorizada (02.06.01.007-9 - Tomografia computadorizada do crânio) não pode ser "
         "anterior a "},
        {"DATA_RESSONANCIA_MAGNETICA", "RESULT_RESSONANCIA_MAGNETICA",
         "Ressonância magnética (02.07.01.006-4 - Ressonância magnética de crânio)",
         {{S("Normal"), 15}, {S("Sugestivo de infecção congênita"), 16}, {S("Outras alterações"), 17}, {S("Indeterminado"), 18}},
         "Informe a data de realização do Teste de Ressonância Magnética (02.07.01.006-4 - Ressonância magnética de crânio)",
         "Informe o Resultado do Teste de Ressonância Magnética (02.07.01.006-4 - Ressonância magnética de crânio)",
         "A data de realização do Teste de Ressonância Magnética (02.07.01.006-4 - Ressonância magnética de crânio) não pode ser maior que "
         "a data do atendimento",
         "A data de realização do Teste de Ressonância Magnética (02.07.01.006-4 - Ressonância magnética de crânio) não pode ser anterior "
         "a "},
    };
}

} // namespace

// The base class receives the table and the sheet's name; the empty TCampos means no column name
// is overridden here. The query and the texts are set before montaTela binds controls to cdsFicha.
TfrmSindromeZikaMicrocefalia::TfrmSindromeZikaMicrocefalia(QWidget* parent)
    : TfrmFichaEsus(parent, QStringLiteral("FICHA_SINDROME_NEUROLOGICA"), QStringLiteral("FICHA_COMPLEMENTAR"), TCampos())
{
    setObjectName(QStringLiteral("frmSindromeZikaMicrocefalia"));
    setWindowTitle(S("Síndrome neurológica por Zika / Microcefalia"));
    // The placeholder is the unit code, which FormShow supplies.
    cdsFicha->CommandText = QStringLiteral("select * from FICHA_SINDROME_NEUROLOGICA where COD_UNIDADE = ? order by COD, DATA_FICHA");
    cdsFicha->UpdateTableName = QStringLiteral("FICHA_SINDROME_NEUROLOGICA");
    m_textos.codigoGerado = S("Ficha de Síndrome Neurológica foi gerada com o código ");
    m_textos.erroGravar = S("Erro ao gravar Ficha de Síndrome Neurológica!");
    m_textos.naoLocalizado = S("Síndrome neurológica não localizada!");
    m_textos.exclusaoEmEdicao = S("Não é possível excluir, pois o registro está em edição");
    m_textos.confirmaExclusao = S("Confirma a exclusão da ficha de Síndrome Neurológica ?");
    m_textos.nomePesquisa = S("Síndrome neurológica");
    montaTela();
    AdicionaPesquisaProfissional();
    resize(760, 720);
}

// Builds the patient fields by hand and the exam boxes from definicoes(). Exames is filled here,
// so ValidaFicha, which takes its first element without a test, depends on this having run.
void TfrmSindromeZikaMicrocefalia::montaTela()
{
    auto* g = new QGridLayout;
    corpo->addLayout(g);
    dbedtCodPaciente = EditaCampo(QStringLiteral("COD_PACIENTE"), 18, this);
    // The code cannot be typed: it changes through the link button, so that TomaPaciente fills in
    // the code together with the card number, name and birth date.
    dbedtCodPaciente->setEnabled(false);
    dbedtCodPaciente->setMaximumWidth(100);
    btnVincularPaciente = botao<QPushButton>(this, "btnVincularPaciente", QStringLiteral("Vincular paciente cadastrado"));
    auto* lp = new QHBoxLayout;
    lp->addWidget(dbedtCodPaciente);
    lp->addWidget(btnVincularPaciente);
    lp->addStretch();
    g->addWidget(rotulo(QStringLiteral("Paciente"), dbedtCodPaciente, this), 0, 0);
    g->addLayout(lp, 0, 1, 1, 3);
    dbedtNomePaciente = EditaCampo(QStringLiteral("NOME_PACIENTE"), 100, this);
    g->addWidget(rotulo(QStringLiteral("Nome completo"), dbedtNomePaciente, this), 1, 0);
    g->addWidget(dbedtNomePaciente, 1, 1, 1, 3);
    dbedtCnsPaciente = EditaCampo(QStringLiteral("CNS_PACIENTE"), 15, this, true);
    g->addWidget(rotulo(S("Nº do Cartão SUS"), dbedtCnsPaciente, this), 2, 0);
    g->addWidget(dbedtCnsPaciente, 2, 1);
    dbedtDataNascimento = DataCampo(QStringLiteral("DATA_NASC_PACIENTE"), this);
    g->addWidget(rotulo(QStringLiteral("Data de nascimento"), dbedtDataNascimento, this), 2, 2);
    g->addWidget(dbedtDataNascimento, 2, 3);
    dbedtCnsResponsavel = EditaCampo(QStringLiteral("CNS_RESPONSAVEL"), 15, this, true);
    g->addWidget(rotulo(S("Nº do Cartão SUS - Resp. Familiar"), dbedtCnsResponsavel, this), 3, 0);
    g->addWidget(dbedtCnsResponsavel, 3, 1);
    dbrgTurno = new TDBGrupoOpcoes(QStringLiteral("Turno"), cdsFicha, QStringLiteral("TURNO"),
                                   {{S("Manhã"), QStringLiteral("M")}, {S("Tarde"), QStringLiteral("T")}, {S("Noite"), QStringLiteral("N")}},
                                   this, 3);
    g->addWidget(dbrgTurno, 4, 0, 1, 4);

    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("sbResultadosExames"));
    area->setWidgetResizable(true);
    auto* resultados = new QGroupBox(QStringLiteral("Resultados de exames"), area);
    auto* lr = new QVBoxLayout(resultados);
    // Stays null while the clinical exams are built; once the imaging box exists, later exams go
    // into it. The pointer thus serves as both the switch and the destination.
    QGroupBox* imagem = nullptr;
    for (const TDefExame& d : definicoes()) {
        TExame e;
        e.data = QLatin1String(d.data);
        e.resultado = QLatin1String(d.resultado);
        e.semData = S(d.semData);
        e.semResultado = S(d.semResultado);
        e.posterior = S(d.posterior);
        e.anterior = S(d.anterior);
        QWidget* pai = resultados;
        if (e.data == QLatin1String("DATA_USTRANSFONTANELA")) {
            imagem = new QGroupBox(QStringLiteral("Exames de imagem"), resultados);
            // A layout built with a widget as its parent installs itself there, which is why
            // imagem->layout() can be cast back to QVBoxLayout below.
            new QVBoxLayout(imagem);
            lr->addWidget(imagem);
        }
        if (imagem) pai = imagem;
        auto* grupo = new QGroupBox(S(d.grupo), pai);
        auto* lg = new QHBoxLayout(grupo);
        e.dbedtData = DataCampo(e.data, grupo);
        lg->addWidget(rotulo(S("Data de realização"), e.dbedtData, grupo));
        lg->addWidget(e.dbedtData);
        e.dbrgResultado = new TDBGrupoOpcoes(QStringLiteral("Resultado"), cdsFicha, e.resultado, d.opcoes, grupo, 2);
        lg->addWidget(e.dbrgResultado, 1);
        (imagem ? static_cast<QVBoxLayout*>(imagem->layout()) : lr)->addWidget(grupo);
        // The list keeps a copy of the struct, but the controls it points to belong to their Qt
        // parents and are destroyed with the window, not by the list.
        Exames << e;
    }
    // Qt wants the content's layout in place before setWidget, otherwise the widget may not show;
    // hence this comes after the loop.
    area->setWidget(resultados);
    corpo->addWidget(area, 1);

    connect(btnVincularPaciente, &QPushButton::clicked, this, &TfrmSindromeZikaMicrocefalia::VinculaPaciente);
    // The link button depends on the edit state, so it is refreshed on state changes as well as on
    // record moves, which arrive through AoMover.
    connect(cdsFicha, &TClientDataSet::stateChanged, this, &TfrmSindromeZikaMicrocefalia::AjustaEdicao);
}

void TfrmSindromeZikaMicrocefalia::FormShow(QObject* Sender)
{
    // Set before the base FormShow runs, so the query already has its unit when the base class
    // comes to work with the dataset.
    cdsFicha->SetParams({dmConexao->CodigoUnidade.toInt()});
    TfrmFichaEsus::FormShow(Sender);
}

void TfrmSindromeZikaMicrocefalia::AoMover() { AjustaEdicao(); }

// A saved sheet too may be linked to another patient while it is edited.
void TfrmSindromeZikaMicrocefalia::AjustaEdicao() { btnVincularPaciente->setEnabled(EmEdicao()); }

// Lets the user pick a patient and link it to the sheet. Leaving the search without a choice keeps
// the sheet as it was, because empty or non-numeric text converts to 0 and fails the test below.
void TfrmSindromeZikaMicrocefalia::VinculaPaciente()
{
    if (!EmEdicao()) return;
    QString codigo;
    PesquisaPacientes()->Pesquisa(codigo);
    if (codigo.trimmed().toLongLong() > 0) TomaPaciente(codigo.toLongLong());
}

// Copies the registered patient over the sheet's own columns, replacing what was typed there, even
// with blanks if the register has none. The family head's card number is not touched. The values
// are a snapshot: a later change in PACIENTES does not reach the sheet by itself.
void TfrmSindromeZikaMicrocefalia::TomaPaciente(qint64 codigo)
{
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select CODI_PACIENTES, NSUS, NOME_PACIENTES, NASC_PACIENTES from PACIENTES where CODI_PACIENTES = ?"), {codigo});
    // An unknown code changes nothing. The edit state is tested here too because this method is
    // public and can be called without going through VinculaPaciente.
    if (linhas.isEmpty() || !EmEdicao()) return;
    const QVariantList& p = linhas.front();
    cdsFicha->SetValue(QStringLiteral("COD_PACIENTE"), p.value(0));
    // The cuts to 15 and 100 characters match the lengths given to the edits in montaTela. The
    // indexes follow the column order of the select above.
    cdsFicha->SetValue(QStringLiteral("CNS_PACIENTE"), p.value(1).toString().trimmed().left(15));
    cdsFicha->SetValue(QStringLiteral("NOME_PACIENTE"), p.value(2).toString().trimmed().left(100));
    cdsFicha->SetValue(QStringLiteral("DATA_NASC_PACIENTE"), p.value(3));
}

// Offers the sheets of the current unit, under the same filter as cdsFicha, so that a chosen code
// belongs to the set the window works on. The result is whatever the search window returns for the
// COD column.
QString TfrmSindromeZikaMicrocefalia::ExecutaPesquisaFichas()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NOME_PACIENTE"), QStringLiteral("Nome do Paciente"), QStringLiteral("E"), 280);
    p->AdicionaColuna(QStringLiteral("DATA_FICHA"), QStringLiteral("Data do cadastro"), QStringLiteral("C"), 120);
    p->Parametros = {dmConexao->CodigoUnidade.toInt()};
    return p->Pesquisa(S("Síndrome neurológica"), QStringLiteral("COD"), QStringLiteral("NOME_PACIENTE"),
                       QStringLiteral("select COD, NOME_PACIENTE, DATA_FICHA from FICHA_SINDROME_NEUROLOGICA where COD_UNIDADE = ? "
                                      "order by DATA_FICHA, COD"),
                       false);
}

// Gathers the problems in one pass, so the user sees them together, in the order of the numbered
// steps. The name's format, step 8, is the exception: it is checked once the list is empty, and
// its message goes in by Substitui.
void TfrmSindromeZikaMicrocefalia::ValidaFicha(TListaErrosFicha& erros)
{
    LimpaControleAtivo();   // the first field named gets the focus
    // May be invalid when the field is empty. The header check reports that, and the comparisons
    // below skip themselves instead of adding misleading messages.
    const QDate dataFicha = CampoData(QStringLiteral("DATA_FICHA"));
    // 1. 2.
    RegrasFichaEsus::TTextosData t;
    t.vazia = QStringLiteral("Informe a data da ficha");
    t.posterior = QStringLiteral("Data da ficha não pode ser posterior a data atual");
    t.anteriorNovaInicio = QStringLiteral("Data da ficha não pode ser anterior a ");
    t.anteriorNovaFim = QStringLiteral(" dias da data atual ");
    t.anteriorSalvaInicio = QStringLiteral("Data da ficha não pode ser a ");
    t.anteriorSalvaFim = QStringLiteral(" dias do lançamento ");
    ValidaCabecalho(erros, t, QStringLiteral("Informe o profissional"), QStringLiteral("Informe o CBO do profissional"),
                    S("CBO do profissional informado é inválido na ficha de Síndrome Neurológica"));
    // 3.
    const QString cns = CampoTexto(QStringLiteral("CNS_PACIENTE"));
    if (cns.isEmpty()) erros.Adiciona(S("Informe o Cartão SUS do cidadão"), dbedtCnsPaciente);
    else if (!TFuncaoGeral::ValidaCNS(cns)) erros.Adiciona(S("Cartão SUS do cidadão digitado é inválido"), dbedtCnsPaciente);
    const QString cnsResp = CampoTexto(QStringLiteral("CNS_RESPONSAVEL"));
    // Optional field: blank passes, but a number that was typed must be a valid card number.
    if (!cnsResp.isEmpty() && !TFuncaoGeral::ValidaCNS(cnsResp))
        erros.Adiciona(S("Cartão SUS do responsável do cidadão digitado é inválido"), dbedtCnsResponsavel);
    // 4.
    const QDate nascimento = CampoData(QStringLiteral("DATA_NASC_PACIENTE"));
    // A blank birth date raises no message in this block. The server's date is used, not the
    // workstation's clock. A birth on the very day of the sheet is accepted, and a future date
    // gives one message, not two.
    if (nascimento.isValid()) {
        if (nascimento > TFuncaoGeral::DataHoraServidor().date())
            erros.Adiciona(S("A data de nascimento do cidadão não pode ser maior que a data atual"), dbedtDataNascimento);
        else if (dataFicha.isValid() && nascimento > dataFicha)
            erros.Adiciona(S("A data de nascimento do cidadão não pode ser maior que a data do atendimento"), dbedtDataNascimento);
    }
    // 5. 6.
    bool algumResultado = false;
    // The chain yields at most one message per exam: result without date, date without result,
    // date after the sheet, date over 20 years before it. For a sheet of 10/03/2024, an exam on
    // 11/03/2024 is too late, one on 10/03/2004 passes and one on 09/03/2004 is too early.
    for (const TExame& e : Exames) {
        const QDate data = CampoData(e.data);
        const bool resultado = !CampoTexto(e.resultado).isEmpty();
        algumResultado = algumResultado || resultado;
        if (resultado && !data.isValid()) erros.Adiciona(e.semData, e.dbedtData);
        else if (data.isValid() && !resultado) erros.Adiciona(e.semResultado, e.dbedtData);
        else if (data.isValid() && dataFicha.isValid() && data > dataFicha) erros.Adiciona(e.posterior, e.dbedtData);
        else if (data.isValid() && dataFicha.isValid() && data < dataFicha.addYears(-20))
            erros.Adiciona(e.anterior + dataFicha.addYears(-20).toString(QStringLiteral("dd/MM/yyyy")), e.dbedtData);
    }
    // Only results count here, not dates. A sheet with one date and no result therefore gets two
    // messages: the missing result of that exam and this general one.
    if (!algumResultado)
        erros.Adiciona(S("É obrigatório o preenchimento de pelo menos um dos Resultados de exames"), Exames.front().dbedtData);
    // 7.
    if (CampoTexto(QStringLiteral("TURNO")).isEmpty()) erros.Adiciona(QStringLiteral("Informe o turno"), dbrgTurno);
    const QString nome = CampoTexto(QStringLiteral("NOME_PACIENTE"));
    if (nome.isEmpty()) erros.Adiciona(S("Informe o nome do cidadão"), dbedtNomePaciente);
    // 8.
    if (erros.Vazia() && RegrasFichaEsus::NomeFormatoInvalido(cdsFicha->Value(QStringLiteral("NOME_PACIENTE")).toString()))
        erros.Substitui(RegrasFichaEsus::MensagemNomeFormatoInvalido(S("O nome do cidadão informado está em um formato inválido! ")),
                        dbedtNomePaciente);
}

// After a save, carries the name, birth date and card number typed on the sheet back to the linked
// patient's record, for new and changed sheets alike. Column names differ between the two tables,
// so each pair names the PACIENTES column first and takes its value from the sheet.
void TfrmSindromeZikaMicrocefalia::PosGravacao(bool novo)
{
    Q_UNUSED(novo);
    const qint64 paciente = cdsFicha->Value(QStringLiteral("COD_PACIENTE")).toLongLong();
    // A sheet without a linked patient has a null code, which converts to 0, so there is no record
    // to update.
    if (paciente <= 0) return;
    AtualizaPacienteFicha(paciente, {{QStringLiteral("NOME_PACIENTES"), cdsFicha->Value(QStringLiteral("NOME_PACIENTE"))},
                                     {QStringLiteral("NASC_PACIENTES"), cdsFicha->Value(QStringLiteral("DATA_NASC_PACIENTE"))},
                                     {QStringLiteral("NSUS"), cdsFicha->Value(QStringLiteral("CNS_PACIENTE"))}});
}
