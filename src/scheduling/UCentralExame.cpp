/*
 * Edits one booking of CENTRALAGENDA with its item rows of CENTRALAGENDA2 and writes them
 * together, along with the waiting-list entry the booking took, if there is one. Focus events
 * caught by eventFilter drive the typing: leaving a code field reads the names, prices and limits
 * that depend on it, and btnMaisClick turns the checked fields into an item row. Scrolling the
 * booking dataset reopens the items for its COD and refreshes the month summary. EsperaCod holds
 * the entry taken from the list until a save succeeds or the booking is left. SalvaPendencias
 * checks everything, takes the final code and then runs grava, where the transaction lives.
 */
#include "UCentralExame.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UBase_Cad.h"
#include "UCentral.h"
#include "UCentralExclusao.h"
#include "UCentralRegras.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UErroBanco.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "UFuncaoGeralDatas.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "UTerritorio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCentralExame);

namespace {
// Takes string literals only, because QStringLiteral builds its data at compile time; a name held
// in a pointer has to go through QLatin1String, as the lambda abre does.
#define S QStringLiteral
// The shared connection of the data module. dmConexao must exist when this is called, which is why
// AtualizaResumo and MostraOrientacoes test it first.
DbConnection& con() { return dmConexao->SQLConexao; }
using Central::Vazio;
// The code typed in a field, or an invalid QVariant when the text is blank or not a whole number:
// " 12 " gives 12, "" and "12a" give nothing. Callers test isValid() before they query; a typed 0
// counts as a code.
QVariant codigo(const QLineEdit* e)
{
    bool ok = false;
    const qint64 n = e->text().trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}
// "1.234,50", "1234,5" or "1234.5".
double numero(const QString& texto)
{
    // Dots are dropped only when a comma is present: "1.234,50" becomes "1234,50" and then
    // "1234.50". Without a comma the dot stays as the decimal point, so "1234.5" is read as it
    // stands. Blank or unreadable text gives 0.
    QString t = texto.trimmed();
    if (t.contains(QLatin1Char(','))) t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}
// Two decimals with a comma and no thousands mark: 1234.5 gives "1234,50", a form that numero
// reads back to the same value.
QString decimal(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }
// A masked field still returns its colon when nothing was typed, so the colon is taken out before
// the test. "12:" leaves "12" and counts as filled, to be refused later as an invalid hour.
bool horaVazia(const QString& t) { return t.trimmed().remove(QLatin1Char(':')).trimmed().isEmpty(); }
} // namespace

// Creates the datasets before the widgets, because the date field, the grid and the bindings
// receive them. No dataset is opened here; that waits for FormShow, which knows the first date to
// load.
TfrmCentralExame::TfrmCentralExame(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmCentralExame"));
    setWindowTitle(S("Central de Marcação - Agendar Consultas"));

    cdsCentralAgenda = new TClientDataSet(this, S("cdsCentralAgenda"));
    // The inner join leaves out a booking whose patient does not exist, while the left joins keep
    // one without requester, street or district. The parameter is the date after which bookings
    // are loaded, set by FormShow.
    cdsCentralAgenda->CommandText = S(
        "select c.COD, c.DATA, c.DATAENC, c.DATAMARCACAO, c.ESPERA, c.LOCAL, c.MEDICOAT, c.MEDICOSOL, c.NOMESOL, c.OBSV, c.PAC, "
        "c.STATUS, c.COMPARECIMENTO, c.OBSVCOMPARECIMENTO, c.CLASSIF_RISCO, p.NOME_PACIENTES, p.NASC_PACIENTES, "
        "p.NMAE_PACIENTES, p.CPF, p.NSUS, f.NOME as SOLICITANTE_NOME, r.NOME_RUAS, b.NOME_BAIRROS from CENTRALAGENDA c "
        "inner join PACIENTES p on p.CODI_PACIENTES = c.PAC left join FUNCIONARIOS f on f.COD = c.MEDICOSOL "
        "left join RUAS r on r.CODI_RUAS = p.CODI_RUAS left join BAIRROS b on b.CODI_BAIRROS = p.CODI_BAIRROS "
        "where c.DATAMARCACAO > ? order by c.COD");
    // The query joins several tables, so the one to be written and its key are named here. The
    // patient, address and requester columns serve for display.
    cdsCentralAgenda->UpdateTableName = S("CENTRALAGENDA");
    cdsCentralAgenda->SetKeyFields({S("COD")});
    // ESPERA is carried, never written.
    cdsCentralAgenda->AfterOpen = [](TClientDataSet& ds) { ds.FieldByName(S("ESPERA"))->InUpdate = false; };
    // A new booking starts as attended, so the absence box, bound to the same field with N and S,
    // begins unticked.
    cdsCentralAgenda->OnNewRecord = [](TClientDataSet& ds) { ds.SetValue(S("COMPARECIMENTO"), S("S")); };
    // Each move to another row passes through here, which keeps the items, the summary and the age
    // in step with the booking shown.
    cdsCentralAgenda->AfterScroll = [this](TClientDataSet&) { cdsCentralAgendaAfterScroll(); };
    cdsItens = new TClientDataSet(this, S("cdsItens"));
    // SUBTOT and the three names exist only as query results. A row added in the window does not
    // pass through the query, so btnMaisClick fills these columns itself.
    cdsItens->CommandText = S(
        "select i.COD, i.LOCAL_COD, i.CENTRALAGENDA_COD, i.CONVENIO_COD, i.TIPO_COD, i.DATAMARC, i.HORAMARC, i.OBSV, "
        "i.USUARIO_COD, i.QUANT, i.VALOR, l.NOME as LOCAL_NOME, v.NOME as CONVNOME, t.NOME as TIPONOME, "
        "i.QUANT * i.VALOR as SUBTOT from CENTRALAGENDA2 i left join CENTRALLOCAL l on l.COD = i.LOCAL_COD "
        "left join CENTRALCONVENIOS v on v.COD = i.CONVENIO_COD left join CENTRALTIPO t on t.COD = i.TIPO_COD "
        "where i.CENTRALAGENDA_COD = ? order by i.COD");
    cdsItens->UpdateTableName = S("CENTRALAGENDA2");
    cdsItens->SetKeyFields({S("COD")});

    dbedtCodAgend = Central::EditCodigo(this, "dbedtCodAgend", this, 80);
    spbtnPesqCod = Central::BotaoRapido(this, "spbtnPesqCod", S("..."), S("Pesquisa Agendamentos"));
    dbedtDtMarcacao = Central::EditData(this, "dbedtDtMarcacao", cdsCentralAgenda, S("DATAMARCACAO"));
    // Brings the focus-in of this field to eventFilter, where an empty marking date is filled with
    // today.
    dbedtDtMarcacao->installEventFilter(this);
    cbxClassifRisco = componente<QComboBox>(this, "cbxClassifRisco");
    Central::PreencheClassifRisco(cbxClassifRisco);

    auto* grpPaciente = new QGroupBox(S("  Paciente  "), this);
    dbedtCodPac = Central::EditCodigo(grpPaciente, "dbedtCodPac", this, 80);
    spbtnPesqPac = Central::BotaoRapido(grpPaciente, "spbtnPesqPac", S("..."));
    spbtnListaEspera = Central::BotaoRapido(grpPaciente, "spbtnListaEspera", S("LE"), S("Lista de Espera"));
    spbtnPesqPac->setAccessibleName(S("Pesquisar paciente"));
    spbtnListaEspera->setAccessibleName(S("Lista de Espera"));
    dbedtNomePac = Central::EditNome(grpPaciente, "dbedtNomePac");
    dbedtMae = Central::EditNome(grpPaciente, "dbedtMae");
    dbedtEndereco = Central::EditNome(grpPaciente, "dbedtEndereco");
    dbedtBairro = Central::EditNome(grpPaciente, "dbedtBairro");
    dbedtNasc = Central::EditNome(grpPaciente, "dbedtNasc", 110);
    dbedtCNS = Central::EditNome(grpPaciente, "dbedtCNS", 160);
    dbedtCPF = Central::EditNome(grpPaciente, "dbedtCPF", 140);
    edtIdade = Central::EditNome(grpPaciente, "edtIdade");

    auto* grpMarcacao = new QGroupBox(S(" Marcação de Exame / Consulta "), this);
    dbedtMedSolic = Central::EditCodigo(grpMarcacao, "dbedtMedSolic", this, 80);
    spbtnPesqMed = Central::BotaoRapido(grpMarcacao, "spbtnPesqMed", S("..."));
    spbtnCriaMed = Central::BotaoRapido(grpMarcacao, "spbtnCriaMed", S("+"));
    dbedtNomeSolic = Central::EditNome(grpMarcacao, "dbedtNomeSolic");
    edtCodLocal = Central::EditCodigo(grpMarcacao, "edtCodLocal", this, 80);
    spbtnPesqLocal = Central::BotaoRapido(grpMarcacao, "spbtnPesqLocal", S("..."));
    spbtnCriaLocal = Central::BotaoRapido(grpMarcacao, "spbtnCriaLocal", S("+"));
    edtNomeLocal = Central::EditNome(grpMarcacao, "edtNomeLocal");
    edtCodConv = Central::EditCodigo(grpMarcacao, "edtCodConv", this, 80);
    spbtnPesqConv = Central::BotaoRapido(grpMarcacao, "spbtnPesqConv", S("..."));
    spbtnCriaConv = Central::BotaoRapido(grpMarcacao, "spbtnCriaConv", S("+"));
    edtNomeConv = Central::EditNome(grpMarcacao, "edtNomeConv");
    edtCodTipo = Central::EditCodigo(grpMarcacao, "edtCodTipo", this, 80);
    spbtnPesqTipo = Central::BotaoRapido(grpMarcacao, "spbtnPesqTipo", S("..."));
    spbtnCriaTipo = Central::BotaoRapido(grpMarcacao, "spbtnCriaTipo", S("+"));
    edtNomeTipo = Central::EditNome(grpMarcacao, "edtNomeTipo");
    mskConsulta = componente<TDateEdit>(grpMarcacao, "mskConsulta");
    mskConsulta->setMaximumWidth(110);
    mskConsulta->installEventFilter(this);
    mskHora = Central::Edit(grpMarcacao, "mskHora", 70);
    // The mask limits the typing to digits but not to real hours: "25:70" fits it. The range is
    // checked in mskHoraExit and again in btnMaisClick.
    mskHora->setInputMask(S("99:99;_"));
    mskHora->installEventFilter(this);
    edtQuant = Central::Edit(grpMarcacao, "edtQuant", 60);
    Central::SoDigitos(edtQuant, 6);
    edtQuant->installEventFilter(this);
    edtValor = Central::Edit(grpMarcacao, "edtValor", 100);
    Central::SoDecimal(edtValor);
    edtValor->installEventFilter(this);
    edtSubTotal = Central::EditNome(grpMarcacao, "edtSubTotal", 100);
    edtObsv = Central::Edit(grpMarcacao, "edtObsv");
    lblOrienta = componente<QLabel>(grpMarcacao, "lblOrienta");
    lblOrienta->setText(S(" Orientações "));
    // A label has no hover signal, so the filter catches the mouse entering and leaving it to show
    // and hide the guidance panel.
    lblOrienta->installEventFilter(this);
    btnMais = botao<QPushButton>(grpMarcacao, "btnMais", S("Item &+"));
    btnMenos = botao<QPushButton>(grpMarcacao, "btnMenos", S("Item &-"));
    grdItens = Territorio::grade(grpMarcacao, "grdItens", cdsItens, modeloItens,
                                 {S("CONVENIO_COD"), S("LOCAL_COD"), S("TIPO_COD"), S("TIPONOME"), S("DATAMARC"), S("QUANT"),
                                  S("SUBTOT")},
                                 {S("Convênio"), S("Local"), S("Tipo"), S("Especialidade"), S("Data"), S("Quant"), S("Valor")});
    grdItens->setAccessibleName(S("Itens da marcação de exame / consulta"));
    // These three fields follow the current row of cdsItens and show what the grid has no column
    // for: the agreement's name, the hour and the note.
    dbedtConvNome = Central::EditNome(grpMarcacao, "dbedtConvNome");
    dbedtHoraItem = Central::EditNome(grpMarcacao, "dbedtHoraItem", 90);
    dbedtObsvItem = Central::EditNome(grpMarcacao, "dbedtObsvItem");
    // A child of the window itself and placed in no layout, so that it can float over the other
    // groups. MostraOrientacoes sets its position each time it is shown.
    pnlOrienta = componente<QFrame>(this, "pnlOrienta");
    pnlOrienta->setFrameShape(QFrame::Box);
    pnlOrienta->setStyleSheet(S("background-color: #C0DCC0;"));
    lblTituloOrienta = new QLabel(pnlOrienta);
    mmOrienta = new QPlainTextEdit(pnlOrienta);
    mmOrienta->setReadOnly(true);
    // The panel appears while the mouse passes over the label. If its text could take the focus, a
    // click there would run the exit check of the field being typed.
    mmOrienta->setFocusPolicy(Qt::NoFocus);
    auto* lo = new QVBoxLayout(pnlOrienta);
    lo->addWidget(lblTituloOrienta);
    lo->addWidget(mmOrienta);
    pnlOrienta->hide();

    auto* grpResumo = new QGroupBox(S(" Resumo "), this);
    auto etiqueta = [grpResumo](const char* nome, const QString& texto) {
        auto* l = componente<QLabel>(grpResumo, nome);
        l->setText(texto);
        return l;
    };
    lblPeriodo = etiqueta("lblPeriodo", QString());
    lblLocal = etiqueta("lblLocal", S("Local.:"));
    lblValorLocal = etiqueta("lblValorLocal", S("0,00"));
    lblConvenio = etiqueta("lblConvenio", S("Convênio:"));
    lblValorConvenio = etiqueta("lblValorConvenio", S("0,00"));
    lblTipo = etiqueta("lblTipo", S("Especialidade.:"));
    lblValorTipo = etiqueta("lblValorTipo", S("0,00"));
    for (QLabel* l : {lblValorLocal, lblValorConvenio, lblValorTipo}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* pnlComparecimento = new QGroupBox(this);
    chkNaoComparecimento = botao<QCheckBox>(pnlComparecimento, "chkNaoComparecimento", S("Não comparecimento"));
    dbmmObsvComparec = componente<QPlainTextEdit>(pnlComparecimento, "dbmmObsvComparec");
    dbmmObsvComparec->setTabChangesFocus(true);
    dbmmObsvComparec->setMaximumHeight(50);
    // Bound to no field. SalvaPendencias looks at it after a successful save, and the receipt is
    // printed only when the setting Central_Gerador is S as well.
    chkImprimir = botao<QCheckBox>(this, "chkImprimir", S("Imprimir comprovante"));

    btnGravar = botao<QPushButton>(this, "btnGravar", S("Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", S("Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", S("Excluir"));
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnComprovante = botao<QPushButton>(this, "btnComprovante", S("Comprov."));
    btnComprovante->setToolTip(S("Imprime Comprovante do Gerador"));
    // The menu is filled when it is about to open, not here, so its entries reflect the state of
    // that moment.
    popupComprov = Central::MenuComprovante(btnComprovante, [this] { popupComprovPopup(); });
    btnHistorico = botao<QPushButton>(this, "btnHistorico", S("Histórico"));
    btnHistorico->setToolTip(S("Histórico do Paciente (F11)"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));

    // Layout
    const auto linha = Central::LinhaGrade;
    auto* topo = new QGridLayout;
    linha(topo, 0, this, S("Código:"), {dbedtCodAgend, spbtnPesqCod, rotulo(S("Data de Marcação:"), dbedtDtMarcacao, this),
                                        dbedtDtMarcacao, rotulo(S("Classificação de Risco:"), cbxClassifRisco, this),
                                        cbxClassifRisco});
    auto* gp = new QGridLayout(grpPaciente);
    linha(gp, 0, grpPaciente, S("Nome:"), {dbedtCodPac, spbtnPesqPac, spbtnListaEspera, dbedtNomePac});
    linha(gp, 1, grpPaciente, S("Mãe:"), {dbedtMae});
    linha(gp, 2, grpPaciente, S("Endereço:"), {dbedtEndereco, rotulo(S("Bairro:"), dbedtBairro, grpPaciente), dbedtBairro});
    linha(gp, 3, grpPaciente, S("Dt Nascim:"), {dbedtNasc, rotulo(S("Cartão SUS:"), dbedtCNS, grpPaciente), dbedtCNS,
                                                rotulo(S("Número do CPF:"), dbedtCPF, grpPaciente), dbedtCPF,
                                                rotulo(S("Idade:"), edtIdade, grpPaciente), edtIdade});
    auto* gm = new QGridLayout(grpMarcacao);
    linha(gm, 0, grpMarcacao, S("Solicitante.:"), {dbedtMedSolic, spbtnPesqMed, spbtnCriaMed, dbedtNomeSolic});
    linha(gm, 1, grpMarcacao, S("Local:"), {edtCodLocal, spbtnPesqLocal, spbtnCriaLocal, edtNomeLocal});
    linha(gm, 2, grpMarcacao, S("Convênio:"), {edtCodConv, spbtnPesqConv, spbtnCriaConv, edtNomeConv});
    linha(gm, 3, grpMarcacao, S("Especialid.:"), {edtCodTipo, spbtnPesqTipo, spbtnCriaTipo, edtNomeTipo});
    linha(gm, 4, grpMarcacao, S("Data:"), {mskConsulta, rotulo(S("Hora:"), mskHora, grpMarcacao), mskHora,
                                           rotulo(S("Quant.:"), edtQuant, grpMarcacao), edtQuant,
                                           rotulo(S("Valor.:"), edtValor, grpMarcacao), edtValor,
                                           rotulo(S("Sub-Total.:"), edtSubTotal, grpMarcacao), edtSubTotal});
    linha(gm, 5, grpMarcacao, S("Observ.:"), {edtObsv, lblOrienta, btnMais, btnMenos});
    gm->addWidget(grdItens, 6, 0, 1, 2);
    linha(gm, 7, grpMarcacao, S("Conv.:"), {dbedtConvNome, rotulo(S("Hora.:"), dbedtHoraItem, grpMarcacao), dbedtHoraItem,
                                            rotulo(S("Obsv.:"), dbedtObsvItem, grpMarcacao), dbedtObsvItem});
    auto* gr = new QGridLayout(grpResumo);
    gr->addWidget(new QLabel(S("Período.:"), grpResumo), 0, 0);
    gr->addWidget(lblPeriodo, 0, 1);
    gr->addWidget(lblLocal, 1, 0);
    gr->addWidget(lblValorLocal, 1, 1);
    gr->addWidget(lblConvenio, 2, 0);
    gr->addWidget(lblValorConvenio, 2, 1);
    gr->addWidget(lblTipo, 3, 0);
    gr->addWidget(lblValorTipo, 3, 1);
    auto* gc = new QGridLayout(pnlComparecimento);
    gc->addWidget(chkNaoComparecimento, 0, 0, 1, 2);
    gc->addWidget(rotulo(S("Obsv.:"), dbmmObsvComparec, pnlComparecimento), 1, 0);
    gc->addWidget(dbmmObsvComparec, 1, 1);
    auto* lateral = new QVBoxLayout;
    lateral->addWidget(grpResumo);
    lateral->addWidget(pnlComparecimento);
    lateral->addWidget(chkImprimir);
    lateral->addStretch();
    auto* meio = new QHBoxLayout;
    meio->addWidget(grpMarcacao, 3);
    meio->addLayout(lateral, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(grpPaciente);
    principal->addLayout(meio);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnFirst, btnPrior, btnNext, btnLast, btnComprovante,
                                        btnHistorico, btnFechar}));
    // Fields that only show looked-up data, such as names and the subtotal, are left out, so Tab
    // runs from one typed field to the next.
    Central::OrdemTab({dbedtCodAgend, dbedtDtMarcacao, cbxClassifRisco, dbedtCodPac, dbedtMedSolic, edtCodLocal, edtCodConv,
                       edtCodTipo, mskConsulta, mskHora, edtQuant, edtValor, edtObsv, btnMais, btnMenos, grdItens,
                       chkNaoComparecimento, dbmmObsvComparec, chkImprimir, btnGravar, btnCancelar, btnExcluir, btnComprovante,
                       btnHistorico, btnFechar});

    // Bindings
    DataBinding::bindEdit(dbedtCodAgend, cdsCentralAgenda, S("COD"));
    DataBinding::bindComboBox(cbxClassifRisco, cdsCentralAgenda, S("CLASSIF_RISCO"));
    DataBinding::bindEdit(dbedtCodPac, cdsCentralAgenda, S("PAC"));
    DataBinding::bindEdit(dbedtNomePac, cdsCentralAgenda, S("NOME_PACIENTES"));
    DataBinding::bindEdit(dbedtMae, cdsCentralAgenda, S("NMAE_PACIENTES"));
    DataBinding::bindEdit(dbedtEndereco, cdsCentralAgenda, S("NOME_RUAS"));
    DataBinding::bindEdit(dbedtBairro, cdsCentralAgenda, S("NOME_BAIRROS"));
    DataBinding::bindEdit(dbedtNasc, cdsCentralAgenda, S("NASC_PACIENTES"));
    DataBinding::bindEdit(dbedtCNS, cdsCentralAgenda, S("NSUS"));
    DataBinding::bindEdit(dbedtCPF, cdsCentralAgenda, S("CPF"));
    DataBinding::bindEdit(dbedtMedSolic, cdsCentralAgenda, S("MEDICOSOL"));
    DataBinding::bindEdit(dbedtNomeSolic, cdsCentralAgenda, S("SOLICITANTE_NOME"));
    // The box asks about absence while the field stores attendance, hence N is given before S.
    DataBinding::bindCheckBox(chkNaoComparecimento, cdsCentralAgenda, S("COMPARECIMENTO"), S("N"), S("S"));
    DataBinding::bindMemo(dbmmObsvComparec, cdsCentralAgenda, S("OBSVCOMPARECIMENTO"));
    DataBinding::bindEdit(dbedtConvNome, cdsItens, S("CONVNOME"));
    DataBinding::bindEdit(dbedtHoraItem, cdsItens, S("HORAMARC"));
    DataBinding::bindEdit(dbedtObsvItem, cdsItens, S("OBSV"));

    // Buttons
    connect(spbtnPesqCod, &QToolButton::clicked, this, &TfrmCentralExame::spbtnPesqCodClick);
    connect(spbtnPesqPac, &QToolButton::clicked, this, &TfrmCentralExame::spbtnPesqPacClick);
    connect(spbtnListaEspera, &QToolButton::clicked, this, &TfrmCentralExame::spbtnListaEsperaClick);
    connect(spbtnPesqMed, &QToolButton::clicked, this, &TfrmCentralExame::spbtnPesqMedClick);
    connect(spbtnPesqLocal, &QToolButton::clicked, this, &TfrmCentralExame::spbtnPesqLocalClick);
    connect(spbtnPesqConv, &QToolButton::clicked, this, &TfrmCentralExame::spbtnPesqConvClick);
    connect(spbtnPesqTipo, &QToolButton::clicked, this, &TfrmCentralExame::spbtnPesqTipoClick);
    // Builds a slot that opens a form by name. The pointer is captured, not the text, so only
    // string literals may be passed; the upper-case setting is read at the click, not while the
    // window is being built.
    const auto abre = [](const char* nome) {
        return [nome] { TFuncaoConfig::AbreForm(QLatin1String(nome), dmConexao && dmConexao->LetraMaiuscula ? 1 : 0, 0, 0); };
    };
    connect(spbtnCriaMed, &QToolButton::clicked, this, abre("frmServidor"));
    connect(spbtnCriaLocal, &QToolButton::clicked, this, abre("frmCentralLocal"));
    connect(spbtnCriaConv, &QToolButton::clicked, this, abre("frmCentralConvenios"));
    connect(spbtnCriaTipo, &QToolButton::clicked, this, abre("frmCentralTipos"));
    connect(btnMais, &QPushButton::clicked, this, &TfrmCentralExame::btnMaisClick);
    connect(btnMenos, &QPushButton::clicked, this, &TfrmCentralExame::btnMenosClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmCentralExame::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCentralExame::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmCentralExame::btnExcluirClick);
    connect(btnComprovante, &QPushButton::clicked, this, &TfrmCentralExame::btnComprovanteClick);
    connect(btnHistorico, &QPushButton::clicked, this, &TfrmCentralExame::btnHistoricoClick);
    Central::LigaNavegacao(btnFirst, btnPrior, btnNext, btnLast, [this](const QString& letra) { navega(letra); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

QDate TfrmCentralExame::hoje() const { return Central::Hoje(); }

// The month the summary and the quantity check count: the booking's marking date.
QDate TfrmCentralExame::marcacao() const
{
    // A closed dataset or an empty or invalid marking date falls back to today. A consultation in
    // April that is marked in March therefore counts in March.
    const QDate d = cdsCentralAgenda->Active() ? cdsCentralAgenda->FieldByName(S("DATAMARCACAO"))->AsDate() : QDate();
    return d.isValid() ? d : hoje();
}

// Tests Active() first, so it can be asked while the dataset is still closed.
bool TfrmCentralExame::emEdicao() const { return cdsCentralAgenda->Active() && TFuncaoGeral::EmEdicao(cdsCentralAgenda); }

// Puts the booking in edit state, and does nothing when the window is read-only or the dataset is
// closed, empty or already in edit. A caller that goes on to write must not take the edit state
// for granted. The item buttons call it so that a change of items alone also marks the booking as
// being edited.
void TfrmCentralExame::editaAgendamento()
{
    if (!SomenteLeitura && cdsCentralAgenda->Active() && !emEdicao() && !cdsCentralAgenda->IsEmpty()) cdsCentralAgenda->Edit();
}

bool TfrmCentralExame::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the label shows the panel and leaving it hides the panel. Returning false lets the
    // label handle the event as well.
    if (watched == lblOrienta && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        MostraOrientacoes(event->type() == QEvent::Enter);
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        // Pairs each code field with its search button and with a second button: the one that
        // opens the matching register, or the waiting list for the patient. The booking code has
        // no second button. True means the key was used up here.
        if (Central::TeclaDoCodigo(watched, k,
                                   {{dbedtCodAgend, {spbtnPesqCod, nullptr}},       {dbedtCodPac, {spbtnPesqPac, spbtnListaEspera}},
                                    {dbedtMedSolic, {spbtnPesqMed, spbtnCriaMed}},  {edtCodLocal, {spbtnPesqLocal, spbtnCriaLocal}},
                                    {edtCodConv, {spbtnPesqConv, spbtnCriaConv}},   {edtCodTipo, {spbtnPesqTipo, spbtnCriaTipo}}}))
            return true;
    } else if (event->type() == QEvent::FocusIn) {
        if (watched == dbedtCodAgend) dbedtCodAgendEnter();
        else if (watched == dbedtDtMarcacao) dbedtDtMarcacaoEnter();
        else if (watched == mskConsulta) mskConsultaEnter();
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        // Reached only for focus losses that SaidaReal accepts. The filter runs before the field
        // handles the event itself, so the text just typed may not have reached the bound dataset
        // yet; the exit handlers of bound codes fetch it first.
        if (watched == dbedtCodAgend) dbedtCodAgendExit();
        else if (watched == dbedtCodPac) dbedtCodPacExit();
        else if (watched == dbedtMedSolic) dbedtMedSolicExit();
        else if (watched == edtCodLocal) edtCodLocalExit();
        else if (watched == edtCodConv) edtCodConvExit();
        else if (watched == edtCodTipo) edtCodTipoExit();
        else if (watched == mskConsulta) mskConsultaExit();
        else if (watched == mskHora) mskHoraExit();
        else if (watched == edtQuant) edtQuantExit();
        else if (watched == edtValor) edtValorExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmCentralExame::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    if (Key == Qt::Key_F11) {
        // Key is passed by reference: setting it to zero leaves the caller no key to act on, and
        // the return keeps the base class from treating F11 too.
        Key = 0;
        btnHistoricoClick();
        return;
    }
    TfrmCustomBase::FormKeyDown(Sender, Key, Shift);
}

// Starts afresh each time the window is shown. An editable window opens on a blank booking, a
// read-only one on the stored row where the dataset opens.
void TfrmCentralExame::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    EsperaCod = 0;
    // Cleared before the new opening because a former showing may have left it set;
    // RegistroBase::Abre then decides it again.
    SomenteLeitura = false;
    cdsCentralAgenda->Close();
    // With the default of 60, bookings marked after the day 60 days ago are loaded; the comparison
    // is strict, so that day itself is left out. Older bookings are not in the dataset, and
    // neither Locate nor the navigation buttons reach them.
    cdsCentralAgenda->SetParams({hoje().addDays(-TFuncaoConfig::LeConfigAuxDias(S("Agend_CM_Cons"), 60))});
    SomenteLeitura = RegistroBase::Abre(metaObject()->className(), cdsCentralAgenda, {btnGravar, btnCancelar, btnExcluir});
    if (SomenteLeitura) {
        // The item buttons are not in the list handed to RegistroBase::Abre, so they are switched
        // off here.
        btnMais->setEnabled(false);
        btnMenos->setEnabled(false);
        // No new row is appended in read-only mode, so the scroll handler is called directly to
        // load the items, summary and age of the row shown.
        cdsCentralAgendaAfterScroll();
    } else {
        NovoAgendamento();
    }
}

// ---------------------------------------------------------------- bookings

void TfrmCentralExame::NovoAgendamento()
{
    if (!cdsCentralAgenda->Active()) return;
    EsperaCod = 0;
    if (emEdicao()) cdsCentralAgenda->Cancel();
    cdsCentralAgenda->Append();
    // The new booking has not taken a final code yet; SalvaPendencias takes one at its first
    // attempt to save.
    m_codigoTomado = 0;
    // Called with false, the generator gives a number to show, not one to keep. The save asks
    // again with true, and the two can differ when another workstation saves in between.
    CodigoAtual = TFuncaoGeral::ValorGenerator(S("CENTRALAGENDA"), false);
    cdsCentralAgenda->SetValue(S("COD"), CodigoAtual);
    // The order counts: abreItens reads the COD set just above, and AtualizaResumo reads the code
    // fields that are cleared here.
    LimpaItem(true);
    abreItens();
    AtualizaResumo();
    FocaControle(dbedtDtMarcacao);
}

// Loads the items of the current booking. Without a code the parameter is -1, which keeps the
// dataset open, with its fields, although there is no booking to match.
void TfrmCentralExame::abreItens()
{
    cdsItens->Close();
    const QVariant cod = cdsCentralAgenda->Active() && !cdsCentralAgenda->IsEmpty() ? cdsCentralAgenda->Value(S("COD")) : QVariant();
    cdsItens->SetParams({Vazio(cod) ? QVariant(qint64(-1)) : QVariant(cod.toLongLong())});
    cdsItens->Open();
    if (SomenteLeitura) {
        // Repeated after each opening, so that the fields are locked again whenever the items of
        // another booking are read.
        for (const auto& f : cdsItens->Fields()) f->ReadOnly = true;
    }
}

// Moving to another booking leaves the entry the previous one took.
void TfrmCentralExame::cdsCentralAgendaAfterScroll()
{
    EsperaCod = 0;
    AtualizaResumo();
    abreItens();
    if (!cdsCentralAgenda->IsEmpty()) {
        // On an empty dataset this is skipped and CodigoAtual keeps its former value.
        CodigoAtual = cdsCentralAgenda->FieldByName(S("COD"))->AsLargeInt();
        const QDate nasc = cdsCentralAgenda->FieldByName(S("NASC_PACIENTES"))->AsDate();
        // Cleared first, or a patient without a birth date would show the age of the previous one.
        edtIdade->clear();
        if (nasc.isValid()) TFuncaoGeral::MostraIdade(edtIdade, nasc, hoje());
    }
    contextoHistorico();
}

// Leaves the patient's key for the history form in the shared data module: patient 57 gives
// "CTM-57". Without a current booking the former key stays.
void TfrmCentralExame::contextoHistorico()
{
    if (!dmConexao || !cdsCentralAgenda->Active() || cdsCentralAgenda->IsEmpty()) return;
    dmConexao->ChaveHistorico = S("CTM-") + cdsCentralAgenda->FieldByName(S("PAC"))->AsString();
}

// Notes the state of the dataset and the code on entering the field; dbedtCodAgendExit compares
// with them to tell whether another booking was asked for.
void TfrmCentralExame::dbedtCodAgendEnter() { Central::EntraCodigo(cdsCentralAgenda, m_estadoCodigo, m_codigoEntrada); }

// Goes to the booking whose code was typed. Leaving the field with the same code does nothing, so
// tabbing through it neither saves nor moves.
void TfrmCentralExame::dbedtCodAgendExit()
{
    if (!cdsCentralAgenda->Active()) return;
    // The filter runs before the edit handles its own loss of focus, so the typed code is brought
    // to the field before the comparison below.
    RegistroBase::TomaCodigoDaEdicao(dbedtCodAgend, cdsCentralAgenda, S("COD"));
    if (cdsCentralAgenda->FieldByName(S("COD"))->AsString() == m_codigoEntrada) return;
    QString typed;
    if (!Central::SaiCodigo(this, cdsCentralAgenda, m_estadoCodigo, m_codigoEntrada, typed)) return;
    bool ok = false;
    const qint64 n = typed.toLongLong(&ok);
    // A row still being inserted is dropped before the search, so that Locate does not start from
    // a half-filled booking.
    if (cdsCentralAgenda->State() == TDataSetState::dsInsert) cdsCentralAgenda->Cancel();
    // A code that is not a number or not among the loaded rows ends in btnGravarClick, which leads
    // on to a blank booking.
    if (!ok || !cdsCentralAgenda->Locate(S("COD"), n)) btnGravarClick();
}

void TfrmCentralExame::spbtnPesqCodClick()
{
    // Asks about pending changes before the search opens; if they can be neither saved nor
    // dropped, the booking stays where it is.
    if (!Central::Salva(this, true)) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(S("Cod"), S("Código"), S("C"), 60);
    p->AdicionaColuna(S("DataMarcacao"), S("Encaminhamento"), S("C"), 70);
    p->AdicionaColuna(S("Nome"), S("Nome do Local"), S("E"), 220);
    const QString escolhido = p->Pesquisa(S("Agendamentos"), S("Cod"), S("Nome"),
                                          S("select c.Cod, c.DataMarcacao, p.Nome_Pacientes as Nome from CENTRALAGENDA c "
                                            "inner join PACIENTES p on p.CODI_PACIENTES = c.PAC order by c.COD"),
                                          false);
    if (escolhido.isEmpty()) return;
    if (cdsCentralAgenda->State() == TDataSetState::dsInsert) cdsCentralAgenda->Cancel();
    // The search lists bookings of any date, but the dataset holds only those loaded by FormShow.
    // One chosen from before that limit is not located, and the window goes on to a blank booking.
    if (!cdsCentralAgenda->Locate(S("COD"), escolhido.toLongLong())) btnGravarClick();
}

// A booking whose save was refused stays on screen: the move waits for it.
void TfrmCentralExame::navega(const QString& letra)
{
    {
        // The guard lives only inside this inner block, so it is released before the code is noted
        // below, and also on each return and on the caught abort.
        const TFuncaoConfig::TJanelaEmAcao janela(this);
        try {
            if (!SalvaPendencias(true)) return;
            TFuncaoConfig::Navega(btnPrior, btnNext, cdsCentralAgenda, letra, false);
        } catch (const EAbort&) {
            return;
        }
    }
    // The code field may hold the focus during the move. Without this its exit would compare the
    // new code with the old one and take the move for a typed change.
    m_codigoEntrada = cdsCentralAgenda->FieldByName(S("COD"))->AsString();
}

// ----------------------------------------------------------------- patient

void TfrmCentralExame::mostraPaciente(const QVariant& pac)
{
    const auto r = con().select(S("select p.NOME_PACIENTES, p.NMAE_PACIENTES, r.NOME_RUAS, b.NOME_BAIRROS, p.NASC_PACIENTES, p.NSUS, "
                                  "p.CPF from PACIENTES p left join RUAS r on r.CODI_RUAS = p.CODI_RUAS "
                                  "left join BAIRROS b on b.CODI_BAIRROS = p.CODI_BAIRROS where p.CODI_PACIENTES = ?"),
                              {pac});
    const QStringList campos{S("NOME_PACIENTES"), S("NMAE_PACIENTES"), S("NOME_RUAS"), S("NOME_BAIRROS"), S("NASC_PACIENTES"),
                             S("NSUS"), S("CPF")};
    // Values are matched by position, so campos must keep the order of the select; the birth date
    // is index 4 in both.
    for (int i = 0; i < campos.size(); ++i) cdsCentralAgenda->SetValue(campos[i], r.isEmpty() ? QVariant() : r[0][i]);
    const QDate nasc = r.isEmpty() ? QDate() : r[0][4].toDate();
    edtIdade->clear();
    if (nasc.isValid()) TFuncaoGeral::MostraIdade(edtIdade, nasc, hoje());
}

void TfrmCentralExame::dbedtCodPacExit()
{
    // Outside edit state nothing was typed, and writing the patient's data would fail or alter a
    // row that is only being viewed.
    if (!emEdicao()) return;
    RegistroBase::TomaCodigoDaEdicao(dbedtCodPac, cdsCentralAgenda, S("PAC"));
    const QVariant pac = cdsCentralAgenda->FieldByName(S("PAC"))->Value();
    if (Vazio(pac)) return;
    mostraPaciente(pac);
    contextoHistorico();
    // A patient who missed a recent consultation is not booked.
    const QString bloqueio = CentralRegras::BloqueioNaoComparecimento(con(), pac, hoje(), CentralRegras::DiasNaoComparecimento());
    if (bloqueio.isEmpty()) return;
    TFuncaoGeral::Mensagem(bloqueio);
    // The empty PAC is also the sign of refusal: spbtnPesqPacClick and spbtnListaEsperaClick test
    // it after calling this method, and stop there. The -1 below then blanks the patient's data.
    cdsCentralAgenda->SetValue(S("PAC"), QVariant());
    mostraPaciente(QVariant(qint64(-1)));
    EsperaCod = 0;
    FocaControle(dbedtCodPac);
}

void TfrmCentralExame::spbtnPesqPacClick()
{
    if (SomenteLeitura || !dbedtCodPac->isEnabled()) return;
    QString c;
    PesquisaPacientes()->Pesquisa(c);
    if (c.trimmed().isEmpty()) return;
    editaAgendamento();
    cdsCentralAgenda->SetValue(S("PAC"), c.trimmed().toLongLong());
    // A value set from code causes no focus loss, so the exit handler is called by hand to read
    // the name and apply the block. The other search buttons work the same way.
    dbedtCodPacExit();
    if (!Vazio(cdsCentralAgenda->Value(S("PAC")))) FocaControle(dbedtMedSolic);
}

// Takes a patient from the waiting list of the type typed. The entry is only remembered in
// EsperaCod here; its row in CENTRALESPERA changes when the booking is saved.
void TfrmCentralExame::spbtnListaEsperaClick()
{
    if (SomenteLeitura) return;
    // 1.
    if (edtNomeTipo->text().isEmpty()) {
        // The name, not the code, is required: edtCodTipoExit fills it only for a type that the
        // agreement offers. Without an agreement the focus goes there first, because the type
        // cannot be read before it.
        TFuncaoGeral::Mensagem(S("Especialidade deve ser informado para pesquisar na Lista de Espera"),
                               edtNomeConv->text().isEmpty() ? edtCodConv : edtCodLocal);
        return;
    }
    // 2.
    EsperaCod = 0;
    // Giving up the search leaves the focus on the patient and no entry taken, since EsperaCod was
    // cleared just above.
    FocaControle(dbedtCodPac);
    // 3. The entry is the key of the choice: its patient may wait for other types too.
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(S("URGENCIA"), S("Urgência"), S("C"), 50);
    p->AdicionaColuna(S("DTSOLIC"), S("Solicitação"), S("E"), 70);
    p->AdicionaColuna(S("PAC_COD"), S("Paciente"), S("C"), 60);
    p->AdicionaColuna(S("NOME_PACIENTES"), S("Nome do Paciente"), S("E"), 280);
    p->AdicionaColuna(S("NASC_PACIENTES"), S("Data Nascto"), S("E"), 70);
    p->Parametros = {codigo(edtCodTipo)};
    // Urgent entries come first because S sorts after N and the order is descending; then the
    // oldest request, with COD to settle ties. Entries already marked are left out.
    p->ExecutaPesquisa(S("Lista de Espera (") + edtNomeTipo->text() + S(")"), S("COD"), S("NOME_PACIENTES"),
                       S("select e.COD, e.URGENCIA, e.DTSOLIC, e.PAC_COD, p.NOME_PACIENTES, p.NASC_PACIENTES, "
                         "'Fixo.: ' || coalesce(p.FONE_PACIENTES, '') || '  Celular.: ' || coalesce(p.FONE2, '') as DESCRICAO "
                         "from CENTRALESPERA e inner join PACIENTES p on p.CODI_PACIENTES = e.PAC_COD "
                         "where e.TIPO_COD = ? and e.MARCADO = 'N' order by e.URGENCIA desc, e.DTSOLIC, e.COD"),
                       S("DESCRICAO"), QString());
    const QString escolhido = p->ChaveRetorno;
    if (escolhido.isEmpty()) return;
    const auto r = con().select(S("select COD, PAC_COD, MED_COD, LOCAL_COD from CENTRALESPERA where COD = ?"), {escolhido.toLongLong()});
    // The entry may have been removed while the list was open; in that case nothing is changed.
    if (r.isEmpty()) return;
    // 4. The entry's agreement is not taken over.
    if (!emEdicao()) editaAgendamento();
    // The patient comes first because dbedtCodPacExit may refuse him. EsperaCod is set only after
    // that test, so a blocked patient leaves no entry to be marked on saving.
    cdsCentralAgenda->SetValue(S("PAC"), r[0][1]);
    dbedtCodPacExit();
    if (Vazio(cdsCentralAgenda->Value(S("PAC")))) return;   // blocked
    EsperaCod = r[0][0].toLongLong();
    cdsCentralAgenda->SetValue(S("MEDICOSOL"), r[0][2]);
    dbedtMedSolicExit();
    // An entry without a place gives an empty text, and the exit handler then refreshes the name
    // to match. A place typed before is replaced in either case.
    edtCodLocal->setText(Vazio(r[0][3]) ? QString() : r[0][3].toString());
    edtCodLocalExit();
    // Type and agreement were needed to open the list and are already filled, so the typing goes
    // on at the quantity.
    FocaControle(edtQuant);
}

void TfrmCentralExame::dbedtMedSolicExit()
{
    if (!emEdicao()) return;
    RegistroBase::TomaCodigoDaEdicao(dbedtMedSolic, cdsCentralAgenda, S("MEDICOSOL"));
    const QVariant med = cdsCentralAgenda->FieldByName(S("MEDICOSOL"))->Value();
    // The name comes from a join when the booking is read, so after a change it must be looked up
    // and set here. An empty code empties the name, or the former requester would remain on
    // screen.
    cdsCentralAgenda->SetValue(S("SOLICITANTE_NOME"),
                               Vazio(med) ? QVariant() : con().selectValue(S("select NOME from FUNCIONARIOS where COD = ?"), {med}));
}

void TfrmCentralExame::spbtnPesqMedClick()
{
    if (SomenteLeitura) return;
    const QString c = Central::PesquisaProfissional();
    if (c.isEmpty()) return;
    editaAgendamento();
    cdsCentralAgenda->SetValue(S("MEDICOSOL"), c.toLongLong());
    dbedtMedSolicExit();
    FocaControle(edtCodLocal);
}

void TfrmCentralExame::dbedtDtMarcacaoEnter()
{
    // Only an empty date is filled; passing through a filled one does not put the booking in edit.
    if (SomenteLeitura || !cdsCentralAgenda->Active() || !Vazio(cdsCentralAgenda->Value(S("DATAMARCACAO")))) return;
    if (!emEdicao()) editaAgendamento();
    // editaAgendamento may have done nothing, for example on an empty dataset, so the state is
    // tested again before the field is written.
    if (emEdicao()) cdsCentralAgenda->SetValue(S("DATAMARCACAO"), hoje());
}

// -------------------------------------------------------------- item entry

void TfrmCentralExame::LimpaItem(bool todos)
{
    for (QLineEdit* e : {edtCodTipo, edtNomeTipo, static_cast<QLineEdit*>(mskConsulta), mskHora, edtValor, edtSubTotal, edtObsv})
        e->clear();
    mskConsulta->SetDateValue(QDate());
    edtQuant->setText(S("1"));
    // The monthly quantity belongs to the type just cleared; kept, it would be applied to the next
    // type typed.
    QuantidadeMensal = 0;
    if (!todos) return;
    for (QLineEdit* e : {edtCodLocal, edtNomeLocal, edtCodConv, edtNomeConv, edtIdade}) e->clear();
    LimiteConvenio = 0;
}

void TfrmCentralExame::edtCodLocalExit()
{
    // btnMaisClick judges the place by this name, not by the code, so the name has to be refreshed
    // whenever the code changes.
    edtNomeLocal->setText(Central::NomeLocal(edtCodLocal->text()));
    AtualizaResumo();
}

void TfrmCentralExame::spbtnPesqLocalClick()
{
    const QString c = Central::PesquisaLocal();
    if (c.isEmpty()) return;
    edtCodLocal->setText(c);
    edtCodLocalExit();
    FocaControle(edtCodConv);
}

void TfrmCentralExame::edtCodConvExit()
{
    // Name and limit are emptied before the query, so a blank or unknown code does not keep those
    // of the previous agreement. A null limit counts as 0.
    edtNomeConv->clear();
    LimiteConvenio = 0;
    if (const QVariant conv = codigo(edtCodConv); conv.isValid()) {
        const auto r = con().select(S("select NOME, LIMITE from CENTRALCONVENIOS where COD = ?"), {conv});
        if (!r.isEmpty()) {
            edtNomeConv->setText(r[0][0].toString());
            LimiteConvenio = Vazio(r[0][1]) ? 0.0 : r[0][1].toDouble();
        }
    }
    AtualizaResumo();
}

void TfrmCentralExame::spbtnPesqConvClick()
{
    const QString c = Central::PesquisaConvenio();
    if (c.isEmpty()) return;
    edtCodConv->setText(c);
    edtCodConvExit();
    FocaControle(edtCodTipo);
}

// The type is read for the agreement typed, with its price and monthly quantity.
void TfrmCentralExame::edtCodTipoExit()
{
    const QVariant tipo = codigo(edtCodTipo);
    const QVariant conv = codigo(edtCodConv);
    // The price depends on the agreement, so without one nothing is read. The message appears only
    // if a type was typed; passing through the empty field stays silent.
    if (!conv.isValid()) {
        if (tipo.isValid()) TFuncaoGeral::Mensagem(S("Preencha o convênio."), edtCodConv);
        return;
    }
    edtValor->clear();
    edtNomeTipo->clear();
    QuantidadeMensal = 0;
    if (tipo.isValid()) {
        // The inner join finds only types linked to this agreement. A type that exists but is not
        // linked keeps its name empty, and btnMaisClick then refuses it.
        const auto r = con().select(S("select t.NOME, x.VALOR, x.QUANT from CENTRALTIPOXCONVENIOS x inner join CENTRALTIPO t on "
                                      "t.COD = x.CODTIPO where x.CODCONVENIOS = ? and x.CODTIPO = ?"),
                                    {conv, tipo});
        if (!r.isEmpty()) {
            edtNomeTipo->setText(r[0][0].toString());
            // A link without a price leaves the field blank, which numero reads as 0.
            edtValor->setText(Vazio(r[0][1]) ? QString() : decimal(r[0][1].toDouble()));
            QuantidadeMensal = Vazio(r[0][2]) ? 0 : r[0][2].toInt();
        }
        // Runs even when the type was not found, so the subtotal does not keep the price of the
        // former type.
        edtValorExit();
    }
    AtualizaResumo();
    // A repeated booking of the type is announced, not refused.
    const QVariant pac = cdsCentralAgenda->Active() && !cdsCentralAgenda->IsEmpty() ? cdsCentralAgenda->Value(S("PAC")) : QVariant();
    if (tipo.isValid() && !Vazio(pac)) {
        // The interval defaults to 30 days and is judged from the marking date, not from the date
        // of the consultation.
        const QString aviso = CentralRegras::AvisoReagendamento(con(), pac, tipo, marcacao(),
                                                                TFuncaoConfig::LeConfigAuxDias(S("Agend_CM_Remarc"), 30));
        if (!aviso.isEmpty()) TFuncaoGeral::Mensagem(aviso);
    }
}

void TfrmCentralExame::spbtnPesqTipoClick()
{
    const QVariant conv = codigo(edtCodConv);
    // The search lists the types of one agreement, so it cannot open without a valid code for it.
    if (!conv.isValid()) {
        TFuncaoGeral::Mensagem(S("Preencha o convênio."), edtCodConv);
        return;
    }
    const QString c = Central::PesquisaTipoDoConvenio(conv, S("Especialidade"));
    if (c.isEmpty()) return;
    edtCodTipo->setText(c);
    edtCodTipoExit();
    FocaControle(edtQuant);
}

// Suggests today for an empty consultation date; a date already typed is left alone.
void TfrmCentralExame::mskConsultaEnter()
{
    if (SomenteLeitura || !TDateEdit::IsEmptyDate(mskConsulta->text())) return;
    editaAgendamento();
    mskConsulta->SetDateValue(hoje());
}

void TfrmCentralExame::mskConsultaExit()
{
    // An empty date is accepted here so that the user can move about freely; btnMaisClick refuses
    // it when the item is added.
    if (TDateEdit::IsEmptyDate(mskConsulta->text())) return;
    const QDate d = mskConsulta->DateValue();
    if (!d.isValid()) {
        TFuncaoGeral::Mensagem(S("Data Inválida!"));
        return;
    }
    // Only a warning: an item with a past date can still be added.
    if (d < hoje()) TFuncaoGeral::Mensagem(S("Data é menor que hoje"));
    if (cdsCentralAgenda->Active() && Vazio(cdsCentralAgenda->Value(S("DATAMARCACAO"))))
        TFuncaoGeral::Mensagem(S("Data de Marcação não informada"));
}

void TfrmCentralExame::mskHoraExit()
{
    // The hour is optional: an item added without it has no HORAMARC.
    if (horaVazia(mskHora->text())) return;
    // The parse checks the range that the mask leaves open: "08:30" passes and "25:10" does not.
    const QTime t = QTime::fromString(mskHora->text().trimmed(), S("HH:mm"));
    if (!t.isValid()) {
        TFuncaoGeral::Mensagem(S("Hora Inválida"), mskHora);
        return;
    }
    mskHora->setText(t.toString(S("HH:mm")));
}

void TfrmCentralExame::edtQuantExit()
{
    // toInt also gives 0 for blank text, so an emptied field gets the same message as a typed
    // zero.
    if (edtQuant->text().trimmed().toInt() == 0) {
        TFuncaoGeral::Mensagem(S("Quantidade não pode estar zerada"), edtQuant);
        return;
    }
    edtValorExit();
    // The monthly limit depends on agreement and type, so when it is exceeded the user is sent
    // back to the type.
    if (!VerificaQuantidadeMensal()) FocaControle(edtCodTipo);
}

void TfrmCentralExame::edtValorExit()
{
    // For display only: quantity 3 and "12,50" give 37.5. btnMaisClick multiplies again from the
    // fields and does not read this text.
    edtSubTotal->setText(CentralRegras::FormataValor(edtQuant->text().trimmed().toInt() * numero(edtValor->text())));
}

void TfrmCentralExame::MostraOrientacoes(bool mostra)
{
    // Hidden before the tests, so that each early return below leaves no panel on screen, nor the
    // text of another type.
    pnlOrienta->hide();
    if (!mostra || !dmConexao) return;
    QVariant tipo = codigo(edtCodTipo);
    // The type being typed comes first; with none typed, the type of the current item is used.
    if (!tipo.isValid() && cdsItens->Active() && !cdsItens->IsEmpty()) tipo = cdsItens->Value(S("TIPO_COD"));
    if (Vazio(tipo)) return;
    const auto r = con().select(S("select NOME, ORIENTA from CENTRALTIPO where COD = ?"), {tipo});
    if (r.isEmpty() || r[0][1].toString().trimmed().isEmpty()) return;
    lblTituloOrienta->setText(S("Orientações para ") + r[0][0].toString());
    mmOrienta->setPlainText(r[0][1].toString());
    // The label belongs to a group box and the panel to the window, so the position is converted
    // to window coordinates, 50 pixels below the label. A label at x 150 would give -50, and max()
    // holds the panel at the left edge.
    const QPoint p = lblOrienta->mapTo(this, QPoint(0, lblOrienta->height() + 50));
    pnlOrienta->setGeometry(std::max(0, p.x() - 200), p.y(), 300, 80);
    pnlOrienta->show();
    // Groups created after the panel lie above it in the window, so it has to be raised to be
    // seen.
    pnlOrienta->raise();
}

// ----------------------------------------------------------------- the rules

void TfrmCentralExame::AtualizaResumo()
{
    lblLocal->setText(S("Local.:"));
    lblConvenio->setText(S("Convênio:"));
    lblTipo->setText(S("Especialidade.:"));
    for (QLabel* l : {lblValorLocal, lblValorConvenio, lblValorTipo}) l->setText(S("0,00"));
    const CentralRegras::TPeriodo periodo = CentralRegras::PeriodoDoMes(marcacao());
    lblPeriodo->setText(CentralRegras::TextoPeriodo(periodo));
    if (!dmConexao) return;
    const QVariant local = codigo(edtCodLocal), conv = codigo(edtCodConv), tipo = codigo(edtCodTipo);
    const CentralRegras::TResumo r = CentralRegras::Resumo(con(), local, conv, tipo, periodo);
    if (local.isValid()) lblValorLocal->setText(CentralRegras::FormataValor(r.local));
    // The value for the type is shown only along with an agreement, so without a valid agreement
    // code both remain at zero.
    if (!conv.isValid()) return;
    lblConvenio->setText(r.nomeConvenio);
    // The limit comes first and the balance follows in brackets.
    lblValorConvenio->setText(CentralRegras::FormataValor(r.limite) + S(" [") + CentralRegras::FormataValor(r.saldo()) + S("]"));
    if (!tipo.isValid()) return;
    lblTipo->setText(r.nomeTipo);
    lblValorTipo->setText(CentralRegras::FormataValor(r.tipo));
}

bool TfrmCentralExame::VerificaQuantidadeMensal()
{
    QString mensagem;
    // Without the setting the check is off: the default F makes verifica false, and this is passed
    // on to the rule.
    const bool verifica = TFuncaoConfig::LeConfigAux(S("Central_Quant_Conv"), S("F")).trimmed() == S("S");
    const bool ok = CentralRegras::VerificaQuantidadeMensal(con(), verifica, codigo(edtCodConv), codigo(edtCodTipo), QuantidadeMensal,
                                                            edtQuant->text().trimmed().toInt(), marcacao(), mensagem);
    // Text and result are separate: the message is shown whenever there is one, but only ok
    // decides whether the caller goes on.
    if (!mensagem.isEmpty()) TFuncaoGeral::Mensagem(mensagem);
    return ok;
}

// -------------------------------------------------------------------- items

void TfrmCentralExame::btnMaisClick()
{
    if (SomenteLeitura || !cdsCentralAgenda->Active() || cdsCentralAgenda->IsEmpty()) return;
    const QDate data = mskConsulta->DateValue();
    if (TDateEdit::IsEmptyDate(mskConsulta->text()) || !data.isValid())
        return TFuncaoGeral::Mensagem(S("Data da consulta inválida."), mskConsulta);
    // Agreement, place and type are judged by their names, which the exit handlers fill on finding
    // the code; a code typed but unknown is refused here.
    if (edtNomeConv->text().isEmpty()) return TFuncaoGeral::Mensagem(S("Informe o convênio."), edtCodConv);
    if (edtNomeLocal->text().isEmpty()) return TFuncaoGeral::Mensagem(S("Informe o local."), edtCodLocal);
    if (edtNomeTipo->text().isEmpty()) return TFuncaoGeral::Mensagem(S("Informe a Especialidade."), edtCodTipo);
    const QTime hora = QTime::fromString(mskHora->text().trimmed(), S("HH:mm"));
    if (!horaVazia(mskHora->text()) && !hora.isValid()) return TFuncaoGeral::Mensagem(S("Hora Inválida"), mskHora);
    // Repeated although edtQuantExit already asked, because that one only moves the focus, and
    // type, agreement or date may have changed since.
    if (!VerificaQuantidadeMensal()) return FocaControle(edtCodTipo);
    editaAgendamento();
    // Leaving the quantity field only warns about zero, so a zero or blank quantity becomes 1
    // here.
    const int quant = std::max(1, edtQuant->text().trimmed().toInt());
    const double valor = numero(edtValor->text());
    cdsItens->Append();
    cdsItens->SetValue(S("COD"), TFuncaoGeral::ValorGenerator(S("CENTRALAGENDA2"), true));
    // On a new booking this is still the number shown provisionally; AjustaItens replaces it when
    // the final code is known.
    cdsItens->SetValue(S("CENTRALAGENDA_COD"), cdsCentralAgenda->Value(S("COD")));
    cdsItens->SetValue(S("CONVENIO_COD"), codigo(edtCodConv));
    cdsItens->SetValue(S("TIPO_COD"), codigo(edtCodTipo));
    cdsItens->SetValue(S("LOCAL_COD"), codigo(edtCodLocal));
    cdsItens->SetValue(S("DATAMARC"), data);
    cdsItens->SetValue(S("OBSV"), edtObsv->text());
    // The three names and SUBTOT are query columns, so they are set by hand for the grid and the
    // fields below it to show the new row.
    cdsItens->SetValue(S("LOCAL_NOME"), edtNomeLocal->text());
    cdsItens->SetValue(S("CONVNOME"), edtNomeConv->text());
    cdsItens->SetValue(S("TIPONOME"), edtNomeTipo->text());
    cdsItens->SetValue(S("USUARIO_COD"), dmGeral && !dmGeral->CodigoUsuario.isEmpty() ? QVariant(dmGeral->CodigoUsuario.toLongLong()) : QVariant());
    cdsItens->SetValue(S("QUANT"), quant);
    cdsItens->SetValue(S("VALOR"), valor);
    cdsItens->SetValue(S("SUBTOT"), quant * valor);
    if (hora.isValid()) cdsItens->SetValue(S("HORAMARC"), hora);
    cdsItens->Post();
    // Place and agreement are kept, so several items of the same agreement can be added one after
    // another.
    LimpaItem(false);
    FocaControle(edtCodLocal);
}

void TfrmCentralExame::btnMenosClick()
{
    if (SomenteLeitura || !cdsItens->Active() || cdsItens->IsEmpty()) return;
    if (Dialogs::message(TMsgIcon::Question, S("Morvexa"), S("Deseja realmente excluir o registro?"), mbYes | mbNo) != mbYes) return;
    editaAgendamento();
    // Removes the row from the dataset only. The database follows when the booking is saved, and
    // CancelUpdates brings the row back.
    cdsItens->Delete();
}

// Gives the items the booking's final code. If they were added under the provisional 120 and the
// save took 121, each is changed to 121. The header must already hold that code, so this runs
// after SalvaPendencias has set it.
void TfrmCentralExame::AjustaItens()
{
    const QVariant cod = cdsCentralAgenda->Value(S("COD"));
    const int atual = cdsItens->RecNo();
    for (int i = 1; i <= cdsItens->RecordCount(); ++i) {
        cdsItens->SetRecNo(i);
        // Rows that already carry the code are skipped, so that an untouched item is not marked as
        // changed.
        if (cdsItens->FieldByName(S("CENTRALAGENDA_COD"))->AsLargeInt() == cod.toLongLong()) continue;
        cdsItens->Edit();
        cdsItens->SetValue(S("CENTRALAGENDA_COD"), cod);
        cdsItens->Post();
    }
    // Record numbers start at 1; a lower value means there was no current row to return to.
    if (atual > 0) cdsItens->SetRecNo(atual);
}

// ------------------------------------------------------------------- saving

// The booking, its items and the waiting-list entry it took are written in
// one transaction: a failure anywhere writes none of them.
void TfrmCentralExame::grava()
{
    // Posts the open edit, so that the header's changes are among those applied below.
    cdsCentralAgenda->CheckBrowseMode();
    AjustaItens();
    auto tr = con().startTransaction();
    TPendingApply pendentes;
    // The header goes before its items, which refer to its code.
    pendentes.Apply(*tr, {cdsCentralAgenda, cdsItens});
    // The entry is taken only while it still waits: one that another
    // workstation booked (or removed) meanwhile stops the whole save.
    if (EsperaCod != 0
        && tr->execute(S("update CENTRALESPERA set MARCADO = 'S', DTMARC = ?, AGENDA_COD = ? where COD = ?"
                         " and AGENDA_COD is null and coalesce(MARCADO, 'N') = 'N'"),
                       {hoje(), cdsCentralAgenda->Value(S("COD")), EsperaCod})
               == 0)
        throw DbError(S("Este paciente já foi agendado pela lista de espera em outra estação (ou a entrada foi removida). "
                        "Nada foi gravado."));
    // Reached only if no entry was taken or its update changed a row. Test and marking are one
    // statement, which leaves no gap in which another workstation could take the same entry.
    tr->commit();
    // Comes after the database commit: the datasets give up their pending changes only once these
    // are stored, so a failed attempt can be repeated with them.
    pendentes.Commit();
}

// True means the caller may leave the booking: it was saved, had no changes, or the user dropped
// them. False means something is missing or the save failed, and the booking stays on screen.
bool TfrmCentralExame::SalvaPendencias(bool Pergunta)
{
    if (!cdsCentralAgenda->Active()) return true;
    // 1.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsCentralAgenda, S("NOME_PACIENTES"), metaObject()->className(), SomenteLeitura))
        return true;
    // 2.
    if (Pergunta && Dialogs::message(TMsgIcon::Question, S("Salvar"), S("Salvar Alterações ?"), mbYes | mbNo) != mbYes) {
        // The open edit is cancelled first, then the rows already posted are undone in both
        // datasets, and the entry taken is released.
        if (emEdicao()) cdsCentralAgenda->Cancel();
        cdsCentralAgenda->CancelUpdates();
        cdsItens->CancelUpdates();
        EsperaCod = 0;
        return true;
    }
    // 3.
    if (cdsItens->RecordCount() == 0) {
        TFuncaoGeral::Mensagem(S("Nenhum Especialidade incluída. Não será gravado."), edtCodLocal);
        return false;
    }
    // 4.
    const QString textoData = dbedtDtMarcacao->text();
    // The text itself is checked because an invalid date may not have reached the dataset, whose
    // value would then be empty or still the former one.
    if (!TDateEdit::IsEmptyDate(textoData) && !TDateEdit::IsValidDate(textoData)) {
        TFuncaoGeral::Mensagem(S("Data da marcação inválida."), dbedtDtMarcacao);
        return false;
    }
    const QVariant data = cdsCentralAgenda->Value(S("DATAMARCACAO"));
    if (Vazio(data) || !data.toDate().isValid()) {
        TFuncaoGeral::Mensagem(S("Data da Marcação deve ser preenchida."), dbedtDtMarcacao);
        return false;
    }
    // 5.
    if (Vazio(cdsCentralAgenda->Value(S("PAC"))) || Vazio(cdsCentralAgenda->Value(S("NOME_PACIENTES")))) {
        // The name is tested along with the code: a code typed for a patient who does not exist
        // leaves it empty.
        TFuncaoGeral::Mensagem(S("Informe o paciente."), dbedtCodPac);
        return false;
    }
    // 6.
    const bool novo = cdsCentralAgenda->State() == TDataSetState::dsInsert
        || cdsCentralAgenda->UpdateStatus() == TUpdateStatus::usInserted;
    // After a failed save the row is already posted, so it is opened again to receive the values
    // below. It still counts as new, since its update status remains inserted.
    if (!emEdicao()) cdsCentralAgenda->Edit();
    // A save that failed already took this booking's code: the next try keeps it.
    if (novo) {
        // The final code replaces the provisional one. It is held until NovoAgendamento clears it,
        // so repeated attempts do not use up a number each.
        if (m_codigoTomado == 0) m_codigoTomado = TFuncaoGeral::ValorGenerator(S("CENTRALAGENDA"), true);
        cdsCentralAgenda->SetValue(S("COD"), m_codigoTomado);
    }
    // The receipt is printed by CodigoAtual, so it has to follow the final code.
    CodigoAtual = cdsCentralAgenda->FieldByName(S("COD"))->AsLargeInt();
    // 7.
    cdsCentralAgenda->SetValue(S("DATA"), data);
    cdsCentralAgenda->SetValue(S("DATAENC"), data);
    cdsCentralAgenda->SetValue(S("STATUS"), int(Central::stMarcada));
    if (Vazio(cdsCentralAgenda->Value(S("COMPARECIMENTO")))) cdsCentralAgenda->SetValue(S("COMPARECIMENTO"), S("S"));
    // 8. Repeated while the user asks, after a lock or update conflict only.
    if (!Central::RepeteEmConflito(S("Alerta"), [this] { grava(); })) return false;
    // Cleared only after success; a failed save keeps the entry for the next attempt.
    EsperaCod = 0;
    // 9.
    if (chkImprimir->isChecked() && TFuncaoConfig::LeConfigAux(S("Central_Gerador"), S("F")).trimmed() == S("S"))
        Central::ImprimeComprovante(this, btnComprovante, CodigoAtual);
    return true;
}

void TfrmCentralExame::btnGravarClick()
{
    // After a successful save the window moves on to a blank booking. With nothing pending it does
    // the same, which is why the cancel button and the code searches that find nothing end here
    // too.
    if (Central::Salva(this, false) && !SomenteLeitura) NovoAgendamento();
}

// What was typed and the entry taken are dropped.
void TfrmCentralExame::btnCancelarClick()
{
    if (emEdicao()) cdsCentralAgenda->Cancel();
    cdsCentralAgenda->CancelUpdates();
    cdsItens->CancelUpdates();
    EsperaCod = 0;
    // Nothing is pending any more, so this saves nothing and only opens the blank booking; in
    // read-only mode the current one stays.
    btnGravarClick();
}

void TfrmCentralExame::btnExcluirClick()
{
    if (SomenteLeitura || !cdsCentralAgenda->Active() || cdsCentralAgenda->IsEmpty()) return;
    // A booking not yet saved has nothing to delete.
    if (cdsCentralAgenda->State() == TDataSetState::dsInsert || cdsCentralAgenda->UpdateStatus() == TUpdateStatus::usInserted) return;
    const QVariant cod = cdsCentralAgenda->Value(S("COD"));
    if (Vazio(cod)) return;
    // No is the preselected answer, so a hasty Enter does not delete.
    if (Dialogs::message(TMsgIcon::Question, S("Alerta"), S("Confirma Exclusão deste Agendamento ?"), mbYes | mbNo, mbNo) != mbYes)
        return;
    bool retornou = false;
    try {
        // Deletes in the database at once, without waiting for a save, and returns whether the
        // patient went back to the waiting list. On a DbError the datasets are not touched and the
        // booking stays on screen.
        retornou = CentralExcluiAgendamento(con(), cod.toLongLong());
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(ErroBanco::Mensagem(e, windowTitle()));
        return;
    }
    if (retornou) TFuncaoGeral::Mensagem(S("Paciente retornou a Lista de Espera"));
    if (emEdicao()) cdsCentralAgenda->Cancel();
    cdsItens->CancelUpdates();
    // The database row is already gone; this only removes it from the screen's dataset.
    // MergeChangeLog then clears the log, so the deletion is not sent a second time and the
    // CancelUpdates in btnCancelarClick does not bring the row back.
    cdsCentralAgenda->Delete();
    cdsCentralAgenda->MergeChangeLog();
    btnCancelarClick();
}

void TfrmCentralExame::popupComprovPopup() { Central::MontaMenuComprovante(this, popupComprov, btnComprovante); }

void TfrmCentralExame::btnComprovanteClick()
{
    // A new booking left empty has no receipt.
    if (CodigoAtual < 0 || !cdsCentralAgenda->Active()
        || (cdsCentralAgenda->State() == TDataSetState::dsInsert && Vazio(cdsCentralAgenda->Value(S("NOME_PACIENTES")))
            && cdsItens->ChangeCount() == 0))
        return;
    // Saves without asking, since the receipt is printed from CodigoAtual, which the save may
    // change. A row still in insertion afterwards was not stored and gets no receipt.
    if (!Central::Salva(this, false) || cdsCentralAgenda->State() == TDataSetState::dsInsert) return;
    Central::ImprimeComprovante(this, btnComprovante, CodigoAtual);
}

void TfrmCentralExame::btnHistoricoClick()
{
    // The key lives in the shared data module, so it is set again just before the history form is
    // opened.
    contextoHistorico();
    TFuncaoConfig::AbreForm(S("frmHistoricoPaciente"), dmConexao && dmConexao->LetraMaiuscula ? 1 : 0, 0, 0);
}
