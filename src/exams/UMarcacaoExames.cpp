/*
 * Books exams for a patient. Unit, professional, patient and request date identify a booking, and
 * every exam in it is one AGENDA_EXAME row. cdsAgenda lists the bookings for navigation, while
 * cdsItens holds the rows of the one on screen, changed in memory until SalvaPendencias passes
 * them to gravaItens. The field exits, run from eventFilter, look up names and prepare shared
 * state such as m_mes and the usage maps. btnMaisClick relies on that state when it checks the
 * quotas and appends an item. Whatever replaces the booking on screen must first save or drop its
 * changes, because carregaItens refuses to reload over them.
 */
#include "UMarcacaoExames.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportGenerator.h"
#include "UCotasExame.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEnviarEmailExame.h"
#include "UErroBanco.h"
#include "UEventos.h"
#include "UExamesCad.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "UFuncaoGeralDatas.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPaciente_Retorno.h"
#include "UPesq_Generica.h"
#include "UPesquisaExames.h"
#include "UPesquisaPacientes.h"
#include "UMarcacaoImpressao.h"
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
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TFrmMarcacaoExames);

namespace {

// The columns a booked exam is written with (the window's display columns stay out).
const QStringList kColunas{
    QStringLiteral("CODIGO"),       QStringLiteral("PACIENTE"),        QStringLiteral("UNIDADE"),     QStringLiteral("MEDICO"),
    QStringLiteral("CBO_COD"),      QStringLiteral("ESPECIALIDADE"),   QStringLiteral("SOLICITACAO"), QStringLiteral("DATA"),
    QStringLiteral("HORA"),         QStringLiteral("DATACONSULTA"),    QStringLiteral("LOCAL"),       QStringLiteral("TIPO"),
    QStringLiteral("ORDEM"),        QStringLiteral("COMP"),            QStringLiteral("EMERGENCIA"),  QStringLiteral("VALPREF"),
    QStringLiteral("VALOR"),        QStringLiteral("DTPG"),            QStringLiteral("RESULTEXAME"), QStringLiteral("RESULTADO"),
    QStringLiteral("EXC"),          QStringLiteral("LISTA_EXAME_COD"), QStringLiteral("OBSV"),        QStringLiteral("USUARIO_COD")};

// Passes F along with the name, a value that is neither S nor N, so the tests made on the result
// are not opposites. For a setting that yields F, ligado is false and a comparison with N is false
// too, while a test for "not N" is true. Check which of these forms a caller uses before changing
// it.
QString flag(const char* nome) { return TFuncaoConfig::LeConfigAux(QLatin1String(nome), QStringLiteral("F")); }
bool ligado(const char* nome) { return flag(nome) == QLatin1String("S"); }

// The day that the date rules of this window compare with. The session date wins over the
// computer's clock, which is used only when there is no session module or its date is invalid.
QDate hoje() { return dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate(); }

// Gives an invalid date for an empty, half-typed or impossible entry, so callers test isValid, or
// semData first when an empty field is acceptable.
QDate dataDe(const QLineEdit* e) { return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy")); }
// A masked date field keeps its slashes when nothing is typed, so emptiness is judged by the
// digits. A half-typed 12/0 counts as filled here and then fails in dataDe, which gives the user
// the invalid date message instead of being treated as blank.
bool semData(const QLineEdit* e) { return e->text().remove(QRegularExpression(QStringLiteral("[^0-9]"))).isEmpty(); }
QString texto(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
// Writes 1234.5 as 1.234,50. The labels and fields filled with this text are also a source of
// numbers later: SaldoFinanceiro and btnMenosClick read them back through ExamesCad::Valor, so the
// format has to stay readable for that function.
QString dinheiro(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }
// Text that is empty or not a number becomes 0. The queries therefore get 0 as the code of a field
// left blank, and callers that must tell blank from zero ask vazio first.
qint64 numero(const QLineEdit* e) { return e->text().trimmed().toLongLong(); }
bool vazio(const QLineEdit* e) { return e->text().trimmed().isEmpty(); }

// Dereferences dmConexao, so the connection module must exist by then. LeUsoGravado,
// SaldoFinanceiro, CotasDiarias and MostraOrientacoes test for it and return early without it.
DbConnection& con() { return dmConexao->SQLConexao; }

QLineEdit* campoData(QWidget* parent, const char* nome)
{
    auto* e = componente<QLineEdit>(parent, nome);
    // The mask admits digits only but does not judge the date: 99/99/9999 fits it. The exit
    // methods do that judgement through dataDe.
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setMaximumWidth(100);
    return e;
}

} // namespace

TFrmMarcacaoExames::TFrmMarcacaoExames(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("FrmMarcacaoExames"));
    setWindowTitle(QStringLiteral("Agendar Exames"));
    cdsAgenda = new TClientDataSet(this, QStringLiteral("cdsAgenda"));
    cdsItens = new TClientDataSet(this, QStringLiteral("cdsItens"));
    // GRAVADO is a constant S for rows read here, while btnMaisClick puts N in the rows it
    // appends. That mark lets the quota counts add unsaved rows on top of what the database
    // already counts, with no row counted twice. VALEXAM is the price now in TIPOXLOCAL, null
    // where the place has no such type, and not the VALOR stored in the booking. Neither is a
    // column of AGENDA_EXAME, so neither may enter kColunas.
    cdsItens->CommandText = QStringLiteral(
        "select a.CODIGO, a.LISTA_EXAME_COD, a.HORA, a.LOCAL, l.NOME, t.DESCRICAO, a.DATA, a.PACIENTE, a.ORDEM, a.COMP, "
        "a.TIPO, a.SOLICITACAO, a.UNIDADE, a.ESPECIALIDADE, a.RESULTADO, a.MEDICO, a.VALOR, a.DTPG, a.EXC, "
        "a.DATACONSULTA, a.RESULTEXAME, a.VALPREF, a.EMERGENCIA, a.CBO_COD, a.USUARIO_COD, a.OBSV, "
        "cast(x.VALOR as double precision) as VALEXAM, cast('S' as char(1)) as GRAVADO "
        "from AGENDA_EXAME a left join LOCAL_EXAME l on l.CODIGO = a.LOCAL left join TIPO_EXAME t on t.COD = a.TIPO "
        "left join TIPOXLOCAL x on x.LOCAL = a.LOCAL and x.TIPO = a.TIPO "
        "where a.UNIDADE = :UNIDADE and a.MEDICO = :MEDICO and a.PACIENTE = :PACIENTE and a.SOLICITACAO = :SOLICITACAO "
        "order by a.CODIGO");
    if (dmConexao) {
        cdsAgenda->SetConnection(&dmConexao->SQLConexao);
        cdsItens->SetConnection(&dmConexao->SQLConexao);
    }
    // The widgets must exist before conecta, which installs event filters on them and connects
    // their signals.
    montaTela();
    conecta();
}

TFrmMarcacaoExames::~TFrmMarcacaoExames() = default;

// Creates the fields first and arranges them afterwards, because the labels and row helpers below
// take widgets that already exist. The balance labels start at 0 and are filled by
// SaldoFinanceiro, CotasDiarias and edtTipoExit.
void TFrmMarcacaoExames::montaTela()
{
    edtDataSolic = campoData(this, "edtDataSolic");
    edtDataExame = campoData(this, "edtDataExame");
    edtDataConsulta = campoData(this, "edtDataConsulta");
    spbtnCotas = botao<QToolButton>(this, "spbtnCotas", QStringLiteral("..."));
    spbtnCotas->setFocusPolicy(Qt::NoFocus);
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    auto codigo = [this](const char* nome, int largura = 70) {
        auto* e = componente<QLineEdit>(this, nome);
        e->setMaximumWidth(largura);
        ExamesCad::SoDigitos(e, 15);
        return e;
    };
    edtUnidade = codigo("edtUnidade");
    edtNomeUnidade = Territorio::campoNome(this, "edtNomeUnidade", QStringLiteral("Nome da unidade"));
    edtProfissional = codigo("edtProfissional");
    edtNomeProfissional = Territorio::campoNome(this, "edtNomeProfissional", QStringLiteral("Nome do profissional"));
    edtCBO = codigo("edtCBO");
    edtNomeCBO = Territorio::campoNome(this, "edtNomeCBO", QStringLiteral("Descrição do CBO"));
    memObs = componente<QPlainTextEdit>(this, "memObs");
    memObs->setTabChangesFocus(true);
    memObs->setMaximumHeight(50);
    edtCodPac = codigo("edtCodPac", 100);
    edtNomePac = Territorio::campoNome(this, "edtNomePac", QStringLiteral("Nome do paciente"));
    edtCartaoSUS = Territorio::campoNome(this, "edtCartaoSUS", QStringLiteral("Cartão SUS"));
    edtNasc = Territorio::campoNome(this, "edtNasc", QStringLiteral("Data Nasc"));
    lblIdade = new QLabel(this);
    lblIdade->setObjectName(QStringLiteral("lblIdade"));
    edtFone = Territorio::campoNome(this, "edtFone", QStringLiteral("Fone / Cel"));
    edtCelular = Territorio::campoNome(this, "edtCelular", QStringLiteral("Celular"));
    edtEmail = Territorio::campoNome(this, "edtEmail", QStringLiteral("E-mail"));
    // Hidden, yet still filled by edtCodPacExit; the user sees the address as the tooltip of
    // edtFone.
    edtEmail->hide();
    edtBairro = Territorio::campoNome(this, "edtBairro", QStringLiteral("Bairro"));
    memObsPac = componente<QPlainTextEdit>(this, "memObsPac");
    memObsPac->setReadOnly(true);
    memObsPac->setFocusPolicy(Qt::NoFocus);
    memObsPac->setMaximumHeight(40);
    btnEspera = botao<QPushButton>(this, "btnEspera", QStringLiteral("Espera"));
    btnEspera->setToolTip(QStringLiteral("[F6]-Lista de Espera"));
    btnHistorico = botao<QPushButton>(this, "btnHistorico", QStringLiteral("Histórico"));
    btnHistorico->setToolTip(QStringLiteral("Histórico do Paciente (F11)"));
    edtLocal = codigo("edtLocal");
    edtNomeLocal = Territorio::campoNome(this, "edtNomeLocal", QStringLiteral("Nome do local"));
    edtTipo = codigo("edtTipo");
    edtNomeTipo = Territorio::campoNome(this, "edtNomeTipo", QStringLiteral("Nome do tipo de exame"));
    edtProced = Territorio::campoNome(this, "edtProced", QStringLiteral("Procedimento"));
    // Hidden carrier of the procedure code: edtTipoExit fills it from the exam type and
    // btnMaisClick checks it against the CBO. It has to be cleared together with the type, or the
    // check would use the procedure of an earlier exam.
    edtProced->hide();
    chkPrefeitura = botao<QCheckBox>(this, "chkPrefeitura", QStringLiteral("Prefeitura"));
    chkPrefeitura->setChecked(true);
    chkPrefeitura->setToolTip(QStringLiteral("Procedimento será pago pela Prefeitura"));
    chkEmergencia = botao<QCheckBox>(this, "chkEmergencia", QStringLiteral("Emergência"));
    edtHora = componente<QLineEdit>(this, "edtHora");
    edtHora->setMaximumWidth(80);
    // Limits the characters, not the shape: 9, 9:30 and even :: can be typed. edtHoraExit decides
    // what is an hour and rewrites it in full.
    edtHora->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9:]{0,8}")), edtHora));
    edtValorExame = Territorio::campoNome(this, "edtValorExame", QStringLiteral("Valor Exame"));
    btnMais = botao<QPushButton>(this, "btnMais", QStringLiteral("Item &+"));
    btnMenos = botao<QPushButton>(this, "btnMenos", QStringLiteral("Item &-"));
    grdItens = Territorio::grade(this, "grdItens", cdsItens, m_modeloItens,
                                 {QStringLiteral("HORA"), QStringLiteral("NOME"), QStringLiteral("DESCRICAO"),
                                  QStringLiteral("EMERGENCIA"), QStringLiteral("VALEXAM")},
                                 {QStringLiteral("Hora"), QStringLiteral("Local"), QStringLiteral("Tipo Exame"),
                                  QStringLiteral("Emerg."), QStringLiteral("Valor")});
    grdItens->setAccessibleName(QStringLiteral("Exames marcados"));
    auto rotuloValor = [this](const char* nome) {
        auto* l = new QLabel(QStringLiteral("0"), this);
        l->setObjectName(QLatin1String(nome));
        return l;
    };
    lblUsadoTotal = rotuloValor("lblUsadoTotal");
    lblSaldoTotal = rotuloValor("lblSaldoTotal");
    lblUsadoUnidade = rotuloValor("lblUsadoUnidade");
    lblSaldoUnidade = rotuloValor("lblSaldoUnidade");
    lblQtdUsada = rotuloValor("lblQtdUsada");
    lblQtdSaldo = rotuloValor("lblQtdSaldo");
    lblNormalTotal = rotuloValor("lblNormalTotal");
    lblNormalUsada = rotuloValor("lblNormalUsada");
    lblNormalSaldo = rotuloValor("lblNormalSaldo");
    lblEmergTotal = rotuloValor("lblEmergTotal");
    lblEmergUsada = rotuloValor("lblEmergUsada");
    lblEmergSaldo = rotuloValor("lblEmergSaldo");
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnGravar->setToolTip(QStringLiteral("Apenas salva os dados. Não imprime."));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("Imprimir"));
    btnComprov = botao<QPushButton>(this, "btnComprov", QStringLiteral("&Comprov."));
    for (QPushButton* b : {btnImprimir, btnComprov}) b->setToolTip(QStringLiteral("Salva os dados e já faz a impressão."));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));

    auto* principal = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(QStringLiteral("Data Solicitação:"), edtDataSolic, this));
    topo->addWidget(edtDataSolic);
    topo->addWidget(rotulo(QStringLiteral("Data do Exame:"), edtDataExame, this));
    topo->addWidget(edtDataExame);
    topo->addWidget(spbtnCotas);
    topo->addWidget(rotulo(QStringLiteral("Consulta Médica:"), edtDataConsulta, this));
    topo->addWidget(edtDataConsulta);
    topo->addStretch();
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) topo->addWidget(b);
    principal->addLayout(topo);

    auto* grpAgendamento = new QGroupBox(QStringLiteral("Agendamento"), this);
    auto* ga = new QGridLayout(grpAgendamento);
    // One form row: the label and the first widget are tied together by rotulo, and the remaining
    // widgets follow to the right in the same cell, so a row can hold several fields without
    // adding grid columns.
    auto linha = [this](QGridLayout* g, int row, const QString& t, QWidget* primeiro, std::initializer_list<QWidget*> resto) {
        g->addWidget(rotulo(t, primeiro, this), row, 0);
        auto* l = new QHBoxLayout;
        l->addWidget(primeiro);
        for (QWidget* w : resto) l->addWidget(w);
        g->addLayout(l, row, 1);
    };
    linha(ga, 0, QStringLiteral("Unidade:"), edtUnidade, {edtNomeUnidade});
    linha(ga, 1, QStringLiteral("Profiss.:"), edtProfissional, {edtNomeProfissional});
    linha(ga, 2, QStringLiteral("C.B.O.:"), edtCBO, {edtNomeCBO});
    linha(ga, 3, QStringLiteral("Observação:"), memObs, {});
    principal->addWidget(grpAgendamento);

    auto* grpPaciente = new QGroupBox(QStringLiteral("Dados do Paciente"), this);
    auto* gp = new QGridLayout(grpPaciente);
    linha(gp, 0, QStringLiteral("Paciente:"), edtCodPac, {edtNomePac, btnEspera, btnHistorico});
    auto* lblNasc = rotulo(QStringLiteral("Data Nasc.:"), edtNasc, this);
    linha(gp, 1, QStringLiteral("Cartão SUS:"), edtCartaoSUS, {lblNasc, edtNasc, lblIdade});
    auto* lblBairro = rotulo(QStringLiteral("Bairro:"), edtBairro, this);
    linha(gp, 2, QStringLiteral("Fone / Cel.:"), edtFone, {edtCelular, lblBairro, edtBairro});
    linha(gp, 3, QStringLiteral("Obs.:"), memObsPac, {});
    principal->addWidget(grpPaciente);

    auto* grpExame = new QGroupBox(QStringLiteral("Exame"), this);
    auto* ge = new QGridLayout(grpExame);
    linha(ge, 0, QStringLiteral("Local:"), edtLocal, {edtNomeLocal});
    auto* lblHora = rotulo(QStringLiteral("Hora:"), edtHora, this);
    auto* lblValor = rotulo(QStringLiteral("Valor Exame:"), edtValorExame, this);
    lblOrientacoes = new QLabel(QStringLiteral(" Orientações "), this);
    lblOrientacoes->setObjectName(QStringLiteral("lblOrientacoes"));
    pnlOrientacoes = new QFrame(this);
    pnlOrientacoes->setObjectName(QStringLiteral("pnlOrientacoes"));
    pnlOrientacoes->setFrameShape(QFrame::Box);
    pnlOrientacoes->setStyleSheet(QStringLiteral("background-color: #C0DCC0;"));
    lblTituloOrientacoes = new QLabel(pnlOrientacoes);
    memOrientacoes = new QPlainTextEdit(pnlOrientacoes);
    memOrientacoes->setReadOnly(true);
    memOrientacoes->setFocusPolicy(Qt::NoFocus);
    auto* lo = new QVBoxLayout(pnlOrientacoes);
    lo->addWidget(lblTituloOrientacoes);
    lo->addWidget(memOrientacoes);
    pnlOrientacoes->hide();
    linha(ge, 1, QStringLiteral("Tipo:"), edtTipo,
          {edtNomeTipo, chkPrefeitura, chkEmergencia, lblHora, edtHora, lblValor, edtValorExame, lblOrientacoes, btnMais, btnMenos});
    ge->addWidget(grdItens, 2, 0, 1, 2);
    // Over the items grid, 50 below its top and 70 from its left.
    pnlOrientacoes->setParent(grdItens);
    // The coordinates count from the parent, so this must follow setParent. The panel belongs to
    // no layout of the grid and keeps this fixed size when the window is resized.
    pnlOrientacoes->setGeometry(70, 50, 350, 100);
    pnlOrientacoes->hide();
    auto caixa = [this](const QString& titulo, std::initializer_list<std::pair<const char*, QLabel*>> itens) {
        auto* g = new QGroupBox(titulo, this);
        auto* l = new QHBoxLayout(g);
        for (const auto& [t, v] : itens) {
            l->addWidget(new QLabel(QString::fromUtf8(t), g));
            l->addWidget(v);
        }
        return g;
    };
    auto* saldos = new QHBoxLayout;
    saldos->addWidget(caixa(QStringLiteral(" Saldo Financeiro  Total"), {{"Usado:", lblUsadoTotal}, {"Saldo:", lblSaldoTotal}}));
    saldos->addWidget(
        caixa(QStringLiteral(" Saldo Financeiro  por Unidade"), {{"Usado:", lblUsadoUnidade}, {"Saldo:", lblSaldoUnidade}}));
    saldos->addWidget(caixa(QStringLiteral(" Quantidade de Cotas "), {{"Usada:", lblQtdUsada}, {"Saldo:", lblQtdSaldo}}));
    saldos->addWidget(caixa(QStringLiteral(" Cotas Diárias Normal "),
                            {{"Total:", lblNormalTotal}, {"Usada:", lblNormalUsada}, {"Saldo:", lblNormalSaldo}}));
    saldos->addWidget(caixa(QStringLiteral(" Cotas Diárias Emergência "),
                            {{"Total:", lblEmergTotal}, {"Usada:", lblEmergUsada}, {"Saldo:", lblEmergSaldo}}));
    ge->addLayout(saldos, 3, 0, 1, 2);
    principal->addWidget(grpExame, 1);
    principal->addLayout(linhaDeBotoes({btnGravar, btnExcluir, btnImprimir, btnComprov, btnFechar}));

    QWidget* ordem[] = {edtDataSolic, edtDataExame, edtDataConsulta, edtUnidade, edtProfissional, edtCBO, memObs, edtCodPac,
                        edtLocal,     edtTipo,      chkPrefeitura,   chkEmergencia, edtHora,      btnMais, btnMenos, grdItens,
                        btnGravar};
    // Each call places one widget right after the previous one, so the chain has to be built from
    // front to back. A new input field needs its place in the list above to be reached in the
    // expected order.
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);
}

void TFrmMarcacaoExames::conecta()
{
    // The exit, search and register keys of a field work only if it is in this list, since
    // eventFilter sees nothing of the others. A new field with an exit method needs an entry here
    // and a branch there.
    for (QWidget* w : std::initializer_list<QWidget*>{edtDataSolic, edtDataExame, edtDataConsulta, edtHora, edtUnidade,
                                                      edtProfissional, edtCBO, edtCodPac, edtLocal, edtTipo})
        w->installEventFilter(this);
    lblOrientacoes->installEventFilter(this);
    // textChanged also fires when the program fills the memo. Code that does so holds m_carregando
    // meanwhile; otherwise the text would pass for the user's edit, carregaItens would refuse to
    // reload and SalvaPendencias would offer to save a booking nobody touched.
    connect(memObs, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_carregando) m_obsEditada = true;
    });
    connect(btnEspera, &QPushButton::clicked, this, &TFrmMarcacaoExames::btnEsperaClick);
    connect(spbtnCotas, &QToolButton::clicked, this, &TFrmMarcacaoExames::spbtnCotasClick);
    connect(btnHistorico, &QPushButton::clicked, this, &TFrmMarcacaoExames::btnHistoricoClick);
    connect(btnMais, &QPushButton::clicked, this, &TFrmMarcacaoExames::btnMaisClick);
    connect(btnMenos, &QPushButton::clicked, this, &TFrmMarcacaoExames::btnMenosClick);
    connect(btnGravar, &QPushButton::clicked, this, &TFrmMarcacaoExames::btnGravarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TFrmMarcacaoExames::btnExcluirClick);
    connect(btnComprov, &QPushButton::clicked, this, &TFrmMarcacaoExames::btnComprovClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TFrmMarcacaoExames::btnImprimirClick);
    // The receipt's documents, offered again whenever its menu opens.
    auto* menuComprov = new QMenu(btnComprov);
    menuComprov->setObjectName(QStringLiteral("pmComprov"));
    btnComprov->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(btnComprov, &QWidget::customContextMenuRequested, this, [this, menuComprov](const QPoint& p) {
        ReportGenerator()->MontaMenuModelos(QStringLiteral("Comprovante"), objectName(), 4, menuComprov, btnComprov);
        if (!menuComprov->isEmpty()) menuComprov->popup(btnComprov->mapToGlobal(p));
    });
    connect(btnFirst, &QPushButton::clicked, this, &TFrmMarcacaoExames::btnFirstClick);
    connect(btnPrior, &QPushButton::clicked, this, &TFrmMarcacaoExames::btnPriorClick);
    connect(btnNext, &QPushButton::clicked, this, &TFrmMarcacaoExames::btnNextClick);
    connect(btnLast, &QPushButton::clicked, this, &TFrmMarcacaoExames::btnLastClick);
    connect(btnFechar, &QPushButton::clicked, this, &TFrmMarcacaoExames::btnFecharClick);
}

// Gives plain line edits their enter, exit and key behaviour. Handled keys return true and stop
// there; focus events go on to the base class after their work, so the widgets still react to them
// normally.
bool TFrmMarcacaoExames::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblOrientacoes && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        MostraOrientacoes(event->type() == QEvent::Enter);
        return false;
    }
    // Both date fields remember their text on entry, so that the exit can tell a real change from
    // passing through and can put the old date back when the change is refused.
    if (event->type() == QEvent::FocusIn) {
        if (watched == edtDataSolic) m_dataAnteriorSolic = edtDataSolic->text();
        else if (watched == edtDataExame) m_dataAnteriorExame = edtDataExame->text();
        else if (watched == edtCBO) edtCBOEnter();
    } else if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_F6 && watched == edtCodPac) {
            btnEsperaClick();
            return true;
        }
        auto* campo = qobject_cast<QLineEdit*>(watched);
        if (k == Qt::Key_F2 && campo && (campo == edtUnidade || campo == edtProfissional || campo == edtCBO || campo == edtCodPac
                                         || campo == edtLocal || campo == edtTipo)) {
            PesquisaCampo(campo);
            return true;
        }
        if (k == Qt::Key_F3 && campo && (campo == edtProfissional || campo == edtCodPac || campo == edtLocal || campo == edtTipo)) {
            CadastroCampo(campo);
            return true;
        }
        if (k == Qt::Key_F2 && watched == edtDataSolic) {
            PesquisaAgendamento();
            return true;
        }
        // The quota lookup opens from the exam date only while daily quotas are in use, the same
        // condition under which FormShow shows its button.
        if (k == Qt::Key_F2 && watched == edtDataExame && ligado("Exame_CotaDiaria")) {
            spbtnCotasClick();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event) && !m_saindo) {
        // The exits run the same checks as their handlers; a refusal keeps the
        // focus, and the field it left is not checked meanwhile.
        const QScopedValueRollback guarda(m_saindo, true);
        // The exits' results are not needed here, as a refusing exit has already shown its message
        // and named the field to return to. edtCodPacExit gets a non-null sender, which makes it
        // load the patient's items as well.
        if (watched == edtDataSolic) edtDataSolicExit();
        else if (watched == edtDataExame) edtDataExameExit();
        else if (watched == edtDataConsulta) edtDataConsultaExit();
        else if (watched == edtHora) edtHoraExit();
        else if (watched == edtUnidade) edtUnidadeExit();
        else if (watched == edtProfissional) edtProfissionalExit();
        else if (watched == edtCBO) edtCBOExit();
        else if (watched == edtCodPac) edtCodPacExit(this);
        else if (watched == edtLocal) edtLocalExit();
        else if (watched == edtTipo) edtTipoExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// Prepares the window for a first booking: list of bookings, unit, place and an open item dataset.
// The unit is set before its exit runs, because the exit takes the code from the field.
void TFrmMarcacaoExames::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    spbtnCotas->setVisible(ligado("Exame_CotaDiaria"));
    m_carregando = true;
    memObs->clear();
    m_carregando = false;
    m_obsEditada = false;
    edtDataSolic->setText(texto(hoje()));
    AbreAgenda();
    // A user other than the administrator without a list of units books for the session unit only.
    const bool semLista = !dmConexao || !QRegularExpression(QStringLiteral("\\d")).match(dmConexao->UnidadesPermitidas).hasMatch();
    // The lock is on typing and focus only; the unit itself is still set by code, here and when a
    // booking is shown. PesquisaCampo asks isReadOnly, so the search key cannot get round the lock
    // either.
    if (dmGeral && !dmGeral->Administrador && semLista) {
        edtUnidade->setReadOnly(true);
        edtUnidade->setFocusPolicy(Qt::NoFocus);
    }
    edtUnidade->setText(dmConexao ? dmConexao->CodigoUnidade : QString());
    edtUnidadeExit();
    edtLocal->setText(QStringLiteral("1"));
    // With professional and patient still blank the parameters are 0. The point is to have
    // cdsItens open, since btnMaisClick looks up its fields and appends to it without opening it.
    carregaItens();
}

void TFrmMarcacaoExames::FormClose(QObject* Sender, TCloseAction& Action) { TfrmCustomBase::FormClose(Sender, Action); }

// The units the user may book for: the session's allowed units, else the session unit.
QList<qint64> TFrmMarcacaoExames::unidadesPermitidas() const
{
    // Takes every run of digits as a unit code, whatever separates them: "3, 7;12" gives 3, 7 and
    // 12. The result is empty when there is neither a list nor a session unit.
    QList<qint64> r;
    const QString lista = dmConexao ? dmConexao->UnidadesPermitidas : QString();
    auto it = QRegularExpression(QStringLiteral("\\d+")).globalMatch(lista);
    while (it.hasNext()) r << it.next().captured().toLongLong();
    if (r.isEmpty() && dmConexao && !dmConexao->CodigoUnidade.isEmpty()) r << dmConexao->CodigoUnidade.toLongLong();
    return r;
}

// The text for an "in (...)" clause. It is built from converted numbers, so nothing of the
// configured list's own text reaches the statement. With no unit it gives -1, because an empty
// pair of brackets is not valid SQL.
QString TFrmMarcacaoExames::unidadesSql() const
{
    QStringList l;
    for (qint64 u : unidadesPermitidas()) l << QString::number(u);
    return l.isEmpty() ? QStringLiteral("-1") : l.join(QLatin1Char(','));
}

void TFrmMarcacaoExames::AbreAgenda()
{
    // One row per booking and exam date, not per exam. A request with exams on the 10th and on the
    // 12th therefore appears twice in the navigation, although carregaItens, which does not filter
    // by exam date, loads both exams for either entry.
    QString sql = QStringLiteral(
        "select PACIENTE, UNIDADE, MEDICO, SOLICITACAO, DATA, DATACONSULTA, USUARIO_COD, CBO_COD from AGENDA_EXAME "
        "where SOLICITACAO >= current_date - cast(? as integer)");
    // The days to look back, 90 being the value handed over for an unset option. With 90, a
    // request made 91 days ago is left out, and PesquisaAgendamento cannot show it either, because
    // it looks for its match in this list.
    QVariantList p{TFuncaoConfig::LeConfigAuxDias(QStringLiteral("Exame_Consulta"), 90)};
    // Users below master see their own bookings and those without a user. The parameter is added
    // in the same branch as its question mark, which keeps values and marks in step.
    if (!TFuncaoGeral::UsuarioMaster()) {
        sql += QStringLiteral(" and (USUARIO_COD is null or USUARIO_COD = ?)");
        p << (dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
    }
    // Ordering by the lowest code keeps the bookings of one day in the order of their codes, so
    // first, previous, next and last move in a stable sequence.
    sql += QStringLiteral(" group by PACIENTE, UNIDADE, MEDICO, SOLICITACAO, DATA, DATACONSULTA, USUARIO_COD, CBO_COD "
                          "order by SOLICITACAO, min(CODIGO)");
    cdsAgenda->Close();
    cdsAgenda->CommandText = sql;
    cdsAgenda->SetParams(p);
    cdsAgenda->Open();
}

// Removed rows count as changes too, so a list can have something to save even when nothing new is
// visible in it.
bool TFrmMarcacaoExames::temItensPendentes() const { return cdsItens->Active() && cdsItens->ChangeCount() > 0; }

// A saved booking shown as it is in the database.
bool TFrmMarcacaoExames::agendamentoGravado() const
{
    return cdsItens->Active() && cdsItens->RecordCount() > 0 && cdsItens->ChangeCount() == 0;
}

void TFrmMarcacaoExames::carregaItens()
{
    // Unsaved work is never overwritten: with pending items or an edited observation the call does
    // nothing, and no message says so. Code that needs fresh rows must call CancelUpdates and
    // reset m_obsEditada beforehand, as SalvaPendencias and btnExcluirClick do.
    if (temItensPendentes() || m_obsEditada) return;
    cdsItens->Close();
    cdsItens->SetParam(QStringLiteral("UNIDADE"), numero(edtUnidade));
    cdsItens->SetParam(QStringLiteral("MEDICO"), numero(edtProfissional));
    cdsItens->SetParam(QStringLiteral("PACIENTE"), numero(edtCodPac));
    const QDate s = dataDe(edtDataSolic);
    // An invalid request date is replaced by a fixed one, so the query can still open and leave
    // the dataset usable.
    cdsItens->SetParam(QStringLiteral("SOLICITACAO"), s.isValid() ? s : QDate(2000, 1, 1));
    cdsItens->Open();
    // Filling the memo must not count as an edit, hence the guard. The first row's OBSV stands for
    // the whole booking, as SalvaPendencias writes one text into all the rows it saves.
    const QScopedValueRollback guarda(m_carregando, true);
    cdsItens->First();
    memObs->setPlainText(cdsItens->IsEmpty() ? QString() : cdsItens->FieldByName(QStringLiteral("OBSV"))->AsString());
    m_obsEditada = false;
}

// --- header

bool TFrmMarcacaoExames::edtDataSolicExit()
{
    const QDate d = dataDe(edtDataSolic);
    if (!d.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data inválida!"), edtDataSolic);
        return false;
    }
    // A change is recognised only against a remembered date. After novoAgendamento has cleared it,
    // or before the field was ever entered, the first date is accepted as new.
    const bool mudou = edtDataSolic->text() != m_dataAnteriorSolic && !m_dataAnteriorSolic.isEmpty();
    // The request date is part of the key that ties the items together, so with items on the list
    // a different date is put back and refused. With an empty list, or an unchanged date, the exit
    // simply loads whatever booking the header now names.
    if (!mudou || !cdsItens->Active() || cdsItens->IsEmpty()) {
        carregaItens();
    } else {
        edtDataSolic->setText(m_dataAnteriorSolic);
        TFuncaoGeral::Mensagem(QStringLiteral("Data de Solicitação não pode ser alterada"), edtDataSolic);
        return false;
    }
    // A holiday is either refused outright, when Bloq_Atend_Feriado is S, or left to the user's
    // answer, where the preselected button is No. Both refusals empty the field, so the date has
    // to be typed again.
    if (TFuncaoLocal::EhFeriado(d)) {
        if (ligado("Bloq_Atend_Feriado")) {
            TFuncaoGeral::Mensagem(QStringLiteral("Essa Data esta registrada como Feriado."), edtDataSolic);
            edtDataSolic->clear();
            return false;
        }
        if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Verifique a data"),
                             QStringLiteral("A data é um feriado, deseja agendar assim mesmo?"), mbYes | mbNo, mbNo)
            != mbYes) {
            edtDataSolic->clear();
            FocaControle(edtDataSolic);
            return false;
        }
    }
    // Reached only by an accepted date, which from now on is the one to compare with and to
    // restore.
    m_dataAnteriorSolic = edtDataSolic->text();
    return true;
}

bool TFrmMarcacaoExames::edtDataExameExit()
{
    // A placeholder period while no usable exam date is known. An empty date is accepted here and
    // leaves this value in m_mes; btnMaisClick is what insists on a date.
    m_mes = QStringLiteral("00/0000");
    if (semData(edtDataExame)) return true;
    QDate d = dataDe(edtDataExame);
    if (!d.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data Inválida!"), edtDataExame);
        return false;
    }
    // m_mes is the booking period that LeUsoGravado filters by and btnMaisClick stores in COMP.
    // Each later line that changes the date in the field also has to renew it, or usage would be
    // read for the wrong period.
    m_mes = TCotasExame::CompAgenda(d);
    const bool gravado = agendamentoGravado();
    // Only an explicit N forbids moving the exam date of a saved booking; any other value of the
    // setting lets the change through. The old date and its period are restored together.
    if (gravado && !m_dataAnteriorExame.isEmpty() && edtDataExame->text() != m_dataAnteriorExame
        && flag("Alteracao_dt_Exames") == QLatin1String("N")) {
        edtDataExame->setText(m_dataAnteriorExame);
        m_mes = TCotasExame::CompAgenda(dataDe(edtDataExame));
        TFuncaoGeral::Mensagem(QStringLiteral("Data do Exame não pode ser alterada"), edtDataExame);
        return false;
    }
    // Past dates are refused for bookings not yet saved, and only when the setting is N. Saved
    // ones are exempt, otherwise an old booking could not be passed through. Today is put in the
    // field, but the exit still fails so that the user sees and confirms it.
    if (!gravado && flag("Exame_Data_Anterior") == QLatin1String("N") && d < hoje()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data do Exame não pode ser anterior a data de hoje"), edtDataExame);
        edtDataExame->setText(texto(hoje()));
        m_mes = TCotasExame::CompAgenda(hoje());
        return false;
    }
    if (TFuncaoLocal::EhFeriado(d)) {
        if (!ligado("Bloq_Atend_Feriado")) {
            if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Verifique a data"),
                                 QStringLiteral("A data é um feriado, deseja agendar assim mesmo?"), mbYes | mbNo, mbNo)
                != mbYes) {
                edtDataExame->clear();
                m_mes = QStringLiteral("00/0000");
                FocaControle(edtDataExame);
                return false;
            }
        } else {
            const QDate seguinte = d.addDays(1);
            if (Dialogs::message(TMsgIcon::Information, TdmGeral::TituloSistema(),
                                 QStringLiteral("Esta data está cadastrada como feriado, Deseja agendar para a data: ")
                                     + texto(seguinte) + QStringLiteral("?"),
                                 mbYes | mbNo)
                != mbYes) {
                FocaControle(edtDataExame);
                return false;
            }
            // d has to follow the moved date, because the weekend test below works on it. A Friday
            // holiday moved to Saturday is thus refused there when Bloq_Fim_de_Semana is S.
            d = seguinte;
            edtDataExame->setText(texto(d));
            m_mes = TCotasExame::CompAgenda(d);
        }
    }
    if (ligado("Bloq_Fim_de_Semana") && TFuncaoGeral::FimDeSemana(d)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Exame não pode ser agendado para fim de semana"), edtDataExame);
        return false;
    }
    // The accepted date becomes the one to restore, and usage is read again because it depends on
    // the period just set. With daily quotas the place matters next, so the focus jumps there.
    m_dataAnteriorExame = edtDataExame->text();
    CarregaUso();
    if (ligado("Exame_CotaDiaria")) FocaControle(edtLocal);
    return true;
}

bool TFrmMarcacaoExames::edtDataConsultaExit()
{
    if (semData(edtDataConsulta)) return true;
    const QDate d = dataDe(edtDataConsulta);
    if (!d.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data Inválida!"), edtDataConsulta);
        return false;
    }
    // The same past-date rule as for the exam date, with the same exemption for a saved booking.
    // The consultation date is optional and influences neither period nor quotas.
    if (flag("Exame_Data_Anterior") == QLatin1String("N") && d < hoje() && !agendamentoGravado()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data da consulta não pode ser anterior a data de hoje"), edtDataConsulta);
        edtDataConsulta->setText(texto(hoje()));
        return false;
    }
    return true;
}

bool TFrmMarcacaoExames::edtHoraExit()
{
    const QString t = edtHora->text().trimmed();
    if (t.isEmpty()) return true;
    // Tries the forms from longest to shortest: 8:30:15 is kept, 8:30 becomes 08:30:00 and 8
    // becomes 08:00:00. 830 is refused, as the hour alone may have at most two characters, and so
    // is 24.
    QTime h = QTime::fromString(t, QStringLiteral("H:mm:ss"));
    if (!h.isValid()) h = QTime::fromString(t, QStringLiteral("H:mm"));
    if (!h.isValid() && t.size() <= 2) h = QTime::fromString(t, QStringLiteral("H"));
    if (!h.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Hora Inválida"), edtHora);
        return false;
    }
    // The full form is required later: btnMaisClick parses the field with HH:mm:ss and would store
    // no time for a shorter text.
    edtHora->setText(h.toString(QStringLiteral("HH:mm:ss")));
    return true;
}

bool TFrmMarcacaoExames::edtUnidadeExit()
{
    // The name is cleared before any test, so a refused or unknown code cannot stand beside the
    // name of the previous unit. Other methods read an empty name as "no valid unit".
    edtNomeUnidade->clear();
    if (vazio(edtUnidade)) return true;
    // Administrators may use any unit; others need it in unidadesPermitidas, which falls back to
    // the session unit.
    if (dmGeral && !dmGeral->Administrador && !unidadesPermitidas().contains(numero(edtUnidade))) {
        TFuncaoGeral::Mensagem(QStringLiteral("Usuário NÃO tem permissão para acessar esta UPS"), edtUnidade);
        return false;
    }
    edtNomeUnidade->setText(ExamesCad::Nome(QStringLiteral("select NFAN from UPS where COD = ? and ATIVO = 'S'"), edtUnidade->text()));
    // Usage is summed per unit, so the figures of the unit just left no longer apply.
    CarregaUso();
    return true;
}

bool TFrmMarcacaoExames::edtProfissionalExit()
{
    edtNomeProfissional->clear();
    if (vazio(edtProfissional)) return true;
    // Accepts an active professional with at least one CBO marked MEDICO = 1. Unless
    // Exame_ServidorUPS is S, that link must also be to the unit in the window, so the unit has to
    // be filled in first. PesquisaCampo applies the same switch to its list.
    QString sql = QStringLiteral(
        "select first 1 f.NOME from FUNCIONARIOS f join FUNCESP e on e.CODFUNC = f.COD join CBO c on c.CODIGO = e.CBO "
        "where f.COD = ? and f.ATIVO = 'S' and c.MEDICO = 1");
    QVariantList p{numero(edtProfissional)};
    if (flag("Exame_ServidorUPS") != QLatin1String("S")) {
        sql += QStringLiteral(" and e.UNID = ?");
        p << numero(edtUnidade);
    }
    QString nome;
    // An engine error leaves the name empty and ends in the same message as an unknown code.
    try {
        nome = con().selectValue(sql, p).toString();
    } catch (const DbError&) {
    }
    if (nome.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Servidor não encontrado!"), edtProfissional);
        return false;
    }
    edtNomeProfissional->setText(nome);
    return true;
}

void TFrmMarcacaoExames::edtCBOEnter()
{
    if (vazio(edtProfissional) || edtNomeUnidade->text().isEmpty()) return;
    const auto cbos = con().select(QStringLiteral("select distinct e.CBO from FUNCESP e where e.CODFUNC = ? and e.UNID in (")
                                       + unidadesSql() + QStringLiteral(")"),
                                   {numero(edtProfissional)});
    // When the professional has exactly one CBO across the permitted units there is nothing to
    // choose, so it is filled in on entry and replaces whatever was typed before.
    if (cbos.size() == 1) {
        edtCBO->setText(cbos.front().value(0).toString());
        edtCBOExit();
        return;
    }
    if (vazio(edtCBO)) return;
    // With several CBOs, the one in the field survives only if this professional holds it. This
    // clears a CBO left over from a professional chosen earlier.
    const QVariant tem = con().selectValue(QStringLiteral("select first 1 1 from FUNCESP where CODFUNC = ? and CBO = ?"),
                                           {numero(edtProfissional), edtCBO->text().trimmed()});
    if (!tem.isValid()) {
        edtCBO->clear();
        edtNomeCBO->clear();
    }
}

void TFrmMarcacaoExames::edtCBOExit()
{
    edtNomeCBO->clear();
    if (vazio(edtCBO)) return;
    try {
        edtNomeCBO->setText(
            con().selectValue(QStringLiteral("select DESCRICAO from CBO where CODIGO = ?"), {edtCBO->text().trimmed()}).toString());
    } catch (const DbError&) {
    }
}

// Leaves edtCodPac alone, since edtCodPacExit runs this before looking up the code in that field.
// Callers that want the code gone clear it themselves.
void TFrmMarcacaoExames::limpaPaciente()
{
    for (QLineEdit* e : {edtNomePac, edtCartaoSUS, edtNasc, edtFone, edtCelular, edtEmail, edtBairro}) e->clear();
    edtFone->setToolTip(QString());
    lblIdade->clear();
    memObsPac->clear();
}

void TFrmMarcacaoExames::edtCodPacExit(QObject* Sender)
{
    limpaPaciente();
    if (vazio(edtCodPac)) return;
    // "is distinct from" keeps patients whose FALECIDO is null, which a plain "<>" would drop.
    // ATIVO is fetched instead of filtered, so that an inactive patient gets a message of his own
    // further down and not the one for an unknown code.
    const auto r = con().select(
        QStringLiteral("select p.NOME_PACIENTES, p.FONE_PACIENTES, p.FONE2, p.NSUS, p.NASC_PACIENTES, b.NOME_BAIRROS, p.EMAIL, "
                       "p.OBSE_PACIENTES, p.ATIVO from PACIENTES p left join BAIRROS b on b.CODI_BAIRROS = p.CODI_BAIRROS "
                       "where p.CODI_PACIENTES = ? and p.FALECIDO is distinct from 'S'"),
        {numero(edtCodPac)});
    if (r.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente não encontrado!"), edtCodPac);
        return;
    }
    if (dmConexao) dmConexao->ChaveHistorico = QStringLiteral("AGE-") + edtCodPac->text().trimmed();
    const QVariantList& p = r.front();
    edtNomePac->setText(p.value(0).toString());
    edtFone->setText(p.value(1).toString());
    edtCelular->setText(p.value(2).toString());
    edtCartaoSUS->setText(p.value(3).toString());
    const QDate nasc = p.value(4).toDate();
    edtNasc->setText(nasc.isValid() ? texto(nasc) : QString());
    edtBairro->setText(p.value(5).toString());
    edtEmail->setText(p.value(6).toString());
    edtFone->setToolTip(QStringLiteral("e-mail.: ") + p.value(6).toString());
    lblIdade->setText(nasc.isValid() ? TFuncaoGeral::IdadeExtenso(nasc, hoje()) : QString());
    memObsPac->setPlainText(p.value(7).toString());
    if (p.value(8).toString() == QLatin1String("N")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente está desativado, impossivel fazer a agendamento."), edtCodPac);
        edtCodPac->clear();
        limpaPaciente();
        return;
    }
    // A null sender means that the code was set by the program. MostraAgendamento uses that to
    // avoid loading the items halfway, before the rest of the header is in place, and loads them
    // itself at the end.
    if (Sender) carregaItens();
}

void TFrmMarcacaoExames::PesquisaAgendamento()
{
    // The booking found will replace the one on screen, so pending work is settled first; a failed
    // save stops the search.
    if (!SalvaPendencias(true)) return;
    QString codigo;
    {
        TfrmPesquisaExames p(this);
        codigo = p.Pesquisa();
    }
    if (codigo.isEmpty()) return;
    // The search returns the code of one exam, while cdsAgenda is listed by booking. The code is
    // therefore translated into the four values that identify the booking.
    const auto r = con().select(QStringLiteral("select SOLICITACAO, UNIDADE, MEDICO, PACIENTE from AGENDA_EXAME where CODIGO = ?"),
                                {codigo.toLongLong()});
    bool achou = false;
    if (!r.isEmpty() && cdsAgenda->Active()) {
        const QVariantList& k = r.front();
        // The loop is run for its side effect: breaking out leaves the cursor on the match, and
        // MostraAgendamento reads the current row. The exam date is not compared, so for a request
        // with two exam dates the first entry is shown. Bookings outside the range or ownership
        // AbreAgenda allows end as not found.
        for (cdsAgenda->First(); !cdsAgenda->Eof(); cdsAgenda->Next())
            if (cdsAgenda->FieldByName(QStringLiteral("SOLICITACAO"))->AsDate() == k.value(0).toDate()
                && cdsAgenda->FieldByName(QStringLiteral("UNIDADE"))->AsLargeInt() == k.value(1).toLongLong()
                && cdsAgenda->FieldByName(QStringLiteral("MEDICO"))->AsLargeInt() == k.value(2).toLongLong()
                && cdsAgenda->FieldByName(QStringLiteral("PACIENTE"))->AsLargeInt() == k.value(3).toLongLong()) {
                achou = true;
                break;
            }
    }
    if (achou) MostraAgendamento();
    else TFuncaoGeral::Mensagem(QStringLiteral("Agendamento não encontrado"));
    FocaControle(edtLocal);
}

// Opens the search that belongs to the field, puts the chosen code in and runs the field's exit.
// Each branch sets the statement, its parameters and the field to go to next. An empty result
// means nothing was chosen and leaves the field as it was.
void TFrmMarcacaoExames::PesquisaCampo(QLineEdit* campo)
{
    auto colunas = [](TfrmPesq_Generica* p, const QString& titulo, int largura) {
        p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
        p->AdicionaColuna(QStringLiteral("Nome"), titulo, QStringLiteral("E"), largura);
    };
    QString codigo;
    QWidget* proximo = nullptr;
    if (campo == edtCodPac) {
        TfrmPesquisaPacientes pesquisa(this);
        pesquisa.Pesquisa(codigo);
        if (codigo.isEmpty()) return;
        edtCodPac->setText(codigo);
        edtCodPacExit(this);
        // A patient picked by hand does not come from the waiting list, so any entry remembered
        // from there is forgotten; otherwise the next save would mark that entry as booked.
        CodListaExame = QStringLiteral("0");
        FocaControle(edtLocal);
        return;
    }
    TfrmPesq_Generica* p = PesqGenerica();
    if (campo == edtUnidade) {
        if (edtUnidade->isReadOnly()) return;
        colunas(p, QStringLiteral("Nome da UPS"), 300);
        codigo = p->Pesquisa(QStringLiteral("Unidades"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                             QStringLiteral("select COD as Cod, NFAN as Nome from UPS where ATIVO = 'S' and COD in (") + unidadesSql()
                                 + QStringLiteral(") order by NFAN"),
                             false);
        proximo = edtProfissional;
    } else if (campo == edtProfissional) {
        colunas(p, QStringLiteral("Nome do Servidor"), 300);
        const bool todas = flag("Exame_ServidorUPS") == QLatin1String("S");
        // The same flag decides on the parameter here and on the "e.UNID = ?" below. The two must
        // change together, or the number of values would not match the question marks.
        p->Parametros = todas ? QVariantList{} : QVariantList{numero(edtUnidade)};
        codigo = p->Pesquisa(QStringLiteral("Servidor (Exame)"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                             QStringLiteral("select distinct f.COD as Cod, f.NOME as Nome from FUNCIONARIOS f join FUNCESP e on "
                                            "e.CODFUNC = f.COD join CBO c on c.CODIGO = e.CBO where f.ATIVO = 'S' and "
                                            "e.ATIVO is distinct from 'N' and c.MEDICO = 1")
                                 + (todas ? QString() : QStringLiteral(" and e.UNID = ?")) + QStringLiteral(" order by 2"),
                             false);
        proximo = edtCBO;
    } else if (campo == edtCBO) {
        if (vazio(edtProfissional)) {
            TFuncaoGeral::Mensagem(QStringLiteral("Servidor não selecionado."), edtProfissional);
            return;
        }
        p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
        p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Descrição do CBO"), QStringLiteral("E"), 310);
        p->Parametros = {numero(edtProfissional)};
        codigo = p->Pesquisa(QStringLiteral("CBO"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                             QStringLiteral("select distinct c.CODIGO as Cod, c.DESCRICAO as Nome from FUNCESP e join CBO c on "
                                            "c.CODIGO = e.CBO where e.CODFUNC = ? and e.UNID in (")
                                 + unidadesSql() + QStringLiteral(") order by 2"),
                             false);
        proximo = memObs;
    } else if (campo == edtLocal || campo == edtTipo) {
        if (vazio(edtUnidade)) {
            TFuncaoGeral::Mensagem(QStringLiteral("Digite primeiro a unidade"));
            edtLocal->clear();
            return;
        }
        if (campo == edtLocal) {
            colunas(p, QStringLiteral("Nome do Local"), 300);
            // With Exame_Centraliz at S all places are offered, otherwise those with a VALOREX1
            // row for this unit. edtLocalExit applies the same rule to a typed code, so list and
            // typing accept the same places.
            const bool todos = flag("Exame_Centraliz") == QLatin1String("S");
            p->Parametros = todos ? QVariantList{} : QVariantList{numero(edtUnidade)};
            codigo = p->Pesquisa(QStringLiteral("Local"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                 QStringLiteral("select distinct l.CODIGO as Cod, l.NOME as Nome from LOCAL_EXAME l")
                                     + (todos ? QString()
                                              : QStringLiteral(" where exists (select 1 from VALOREX1 v where v.LOCAL = l.CODIGO "
                                                               "and v.UPS = ?)"))
                                     + QStringLiteral(" order by 2"),
                                 false);
            proximo = edtTipo;
        } else {
            if (vazio(edtLocal)) {
                TFuncaoGeral::Mensagem(QStringLiteral("Informe o Local para prosseguir."), edtLocal);
                edtNomeLocal->clear();
                return;
            }
            p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
            p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Tipo de Exame"), QStringLiteral("E"), 245);
            p->AdicionaColuna(QStringLiteral("Valor"), QStringLiteral("Valor"), QStringLiteral("D"), 60);
            // Types are offered per place, which is why a place is demanded first. A type without
            // a TIPOXLOCAL row for it is not listed, just as edtTipoExit refuses it when typed.
            p->Parametros = {numero(edtLocal)};
            codigo = p->Pesquisa(QStringLiteral("Tipo de Exame"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                 QStringLiteral("select t.COD as Cod, t.DESCRICAO as Nome, coalesce(x.VALOR, 0) as Valor from "
                                                "TIPO_EXAME t join TIPOXLOCAL x on x.TIPO = t.COD where x.LOCAL = ? order by 2"),
                                 false);
            proximo = edtHora;
        }
    }
    if (codigo.isEmpty()) return;
    campo->setText(codigo);
    // Setting the text by code raises no focus event, so the exit is called directly to fetch the
    // name and all that depends on the code.
    if (campo == edtUnidade) edtUnidadeExit();
    else if (campo == edtProfissional) edtProfissionalExit();
    else if (campo == edtCBO) edtCBOExit();
    else if (campo == edtLocal) edtLocalExit();
    else if (campo == edtTipo) edtTipoExit();
    if (proximo) FocaControle(proximo);
}

void TFrmMarcacaoExames::CadastroCampo(QLineEdit* campo)
{
    if (campo == edtProfissional) TFuncaoConfig::AbreForm(QStringLiteral("frmServidor"), 0, 0, 0);
    else if (campo == edtCodPac) TRet_Pac::AbreCadastroPaciente(edtCodPac->text().trimmed(), true, TRet_Pac::OrigemMarcacaoExames);
    else if (campo == edtLocal) TFuncaoConfig::AbreForm(QStringLiteral("frmExame_Local"), 0, 0, 0);
    else if (campo == edtTipo) TFuncaoConfig::AbreForm(QStringLiteral("frmTipo_Exame"), 0, 0, 0);
}

void TFrmMarcacaoExames::MostraOrientacoes(bool mostra)
{
    // Hidden first, so every early return below leaves no stale panel over the grid.
    pnlOrientacoes->hide();
    if (!mostra || !dmConexao) return;
    // The type being entered has priority; with that field blank the panel describes the item
    // selected in the grid. Types without instructions show nothing.
    qint64 tipo = numero(edtTipo);
    if (vazio(edtTipo) && cdsItens->Active() && !cdsItens->IsEmpty()) tipo = cdsItens->FieldByName(QStringLiteral("TIPO"))->AsLargeInt();
    if (tipo <= 0) return;
    const auto r = con().select(QStringLiteral("select DESCRICAO, ORIENTACOES from TIPO_EXAME where COD = ?"), {tipo});
    if (r.isEmpty() || r.front().value(1).toString().trimmed().isEmpty()) return;
    lblTituloOrientacoes->setText(QStringLiteral("Orientações para ") + r.front().value(0).toString());
    memOrientacoes->setPlainText(r.front().value(1).toString());
    pnlOrientacoes->show();
    pnlOrientacoes->raise();
}

// The daily-quota lookup writes the chosen day, place and free places back here.
void TFrmMarcacaoExames::spbtnCotasClick()
{
    FocaControle(edtDataExame);
    if (m_mes.isEmpty() && dataDe(edtDataSolic).isValid()) m_mes = TCotasExame::CompAgenda(dataDe(edtDataSolic));
    // Must be zeroed before the lookup opens. CotasDiarias takes positive values here as the free
    // places and skips its own count, so numbers from an earlier lookup would otherwise be applied
    // to another day or place.
    RestaNormal = RestaEmergencia = 0;
    TFuncaoConfig::AbreForm(QStringLiteral("frmCotas_Laboratorio"), 0, 0, 1);
    FocaControle(edtProfissional);
}

void TFrmMarcacaoExames::btnHistoricoClick() { TFuncaoConfig::AbreForm(QStringLiteral("frmHistoricoPaciente"), 0, 0, 0); }

void TFrmMarcacaoExames::btnEsperaClick()
{
    CodListaExame = QStringLiteral("0");
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("PAC"), QStringLiteral("Paciente"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NOME_PACIENTES"), QStringLiteral("Nome do Paciente"), QStringLiteral("E"), 250);
    p->AdicionaColuna(QStringLiteral("TIPO"), QStringLiteral("Exame"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Exame"), QStringLiteral("E"), 245);
    p->AdicionaColuna(QStringLiteral("DATA"), QStringLiteral("Dt.Solicitação"), QStringLiteral("E"), 70);
    // The entry is the key of the choice: a patient may wait for several exams.
    p->Parametros = {numero(edtUnidade)};
    const QString escolhido = p->Pesquisa(
        QStringLiteral("Lista de Espera de Exames"), QStringLiteral("COD"), QStringLiteral("NOME_PACIENTES"),
        QStringLiteral("select le.COD, le.PAC, pa.NOME_PACIENTES, le.TIPO, t.DESCRICAO, le.LOCAL, l.NOME, le.DATA "
                       "from LISTA_EXAME le join PACIENTES pa on pa.CODI_PACIENTES = le.PAC "
                       "left join TIPO_EXAME t on t.COD = le.TIPO left join LOCAL_EXAME l on l.CODIGO = le.LOCAL "
                       "where le.UNIDADE = ? and le.AGENDADO = 'NÃO' order by le.DATA, le.COD"),
        false);
    if (escolhido.isEmpty()) return;
    // The search gives back only the key of the entry, so its patient, place and type are read
    // here. An entry that has disappeared in the meantime ends the method without touching the
    // window.
    const auto r = con().select(QStringLiteral("select COD, PAC, LOCAL, TIPO from LISTA_EXAME where COD = ?"), {escolhido.toLongLong()});
    if (r.isEmpty()) return;
    const QVariantList& linha = r.front();
    edtCodPac->setText(linha.value(1).toString());
    // The order of the next steps matters. edtLocalExit clears type, price and hour, so the place
    // has to be completed before the type is filled in; the other way round the type from the list
    // would be lost.
    edtCodPacExit(nullptr);
    edtLocal->setText(linha.value(2).toString());
    edtLocalExit();
    edtTipo->setText(linha.value(3).toString());
    edtTipoExit();
    // Remembered last, once the entry's data are in the fields. btnMaisClick stores it in the item
    // and gravaItens marks the entry as booked when the booking is saved.
    CodListaExame = linha.value(0).toString();
    FocaControle(edtHora);
}

// --- items and quotas

void TFrmMarcacaoExames::CarregaUso()
{
    // Forgets the values of items added in this window as well. Where those must survive, as in
    // edtLocalExit, LeUsoGravado is called directly.
    m_itensUso.clear();
    LeUsoGravado();
}

void TFrmMarcacaoExames::LeUsoGravado()
{
    // The maps are emptied before the test, so without a period there is no usage at all instead
    // of that of the previous one.
    m_usoUnidade.clear();
    m_usoPrefeitura.clear();
    if (m_mes.isEmpty() || !dmConexao) return;
    // Sums the current prices of the booked exams per place, for one period. Two exams at 30 and
    // one at 20 in place 1 give the entry 1 -> 80. A place without bookings has no entry, a
    // difference SaldoFinanceiro makes use of.
    const QString base = QStringLiteral("select a.LOCAL, sum(coalesce(x.VALOR, 0)) from AGENDA_EXAME a "
                                        "join TIPOXLOCAL x on x.LOCAL = a.LOCAL and x.TIPO = a.TIPO where a.COMP = ? and ")
        + TCotasExame::CondicaoContada(QStringLiteral("a"));
    for (const QVariantList& l :
         con().select(base + QStringLiteral(" and a.UNIDADE = ? group by a.LOCAL"), {m_mes, numero(edtUnidade)}))
        m_usoUnidade.insert(l.value(0).toLongLong(), l.value(1).toDouble());
    // The overall usage covers all units only when Exame_Centraliz is N; otherwise it is limited
    // to the unit and equals the first map. SaldoFinanceiro passes the same condition on when it
    // asks for the quota, so both sides of the comparison cover the same units.
    const bool porUnidade = flag("Exame_Centraliz") != QLatin1String("N");
    const auto linhas = porUnidade ? con().select(base + QStringLiteral(" and a.UNIDADE = ? group by a.LOCAL"), {m_mes, numero(edtUnidade)})
                                   : con().select(base + QStringLiteral(" group by a.LOCAL"), {m_mes});
    for (const QVariantList& l : linhas) m_usoPrefeitura.insert(l.value(0).toLongLong(), l.value(1).toDouble());
}

// Saved usage plus the items added here: 80 from the database and one new item of 25 at the same
// place give 105.
double TFrmMarcacaoExames::usoUnidade(qint64 local) const
{
    double v = m_usoUnidade.value(local, 0.0);
    for (const TItemUso& i : m_itensUso)
        if (i.local == local) v += i.valor;
    return v;
}

// Saved usage alone. SaldoFinanceiro adds the unsaved rows itself from cdsItens, so adding
// m_itensUso here would count them twice.
double TFrmMarcacaoExames::usoPrefeitura(qint64 local) const { return m_usoPrefeitura.value(local, 0.0); }

void TFrmMarcacaoExames::edtLocalExit()
{
    // Type, price, procedure and hour all depend on the place, so they are cleared on every exit
    // from the field, even when the code has not changed. Callers set them afterwards.
    for (QLineEdit* e : {edtNomeLocal, edtTipo, edtNomeTipo, edtProced, edtValorExame, edtHora}) e->clear();
    if (vazio(edtLocal)) edtLocal->setText(QStringLiteral("1"));
    const qint64 local = numero(edtLocal);
    // The name comes with the code even before the exam date is typed: a
    // place brought by the waiting list (F6) is then taken as it stands.
    try {
        QString sql = QStringLiteral("select l.NOME from LOCAL_EXAME l where l.CODIGO = ?");
        QVariantList p{local};
        if (flag("Exame_Centraliz") != QLatin1String("S")) {
            sql += QStringLiteral(" and exists (select 1 from VALOREX1 v where v.LOCAL = l.CODIGO and v.UPS = ?)");
            p << numero(edtUnidade);
        }
        edtNomeLocal->setText(con().selectValue(sql, p).toString());
    } catch (const DbError&) {
    }
    if (semData(edtDataExame)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data do Exame deve ser informada"), edtDataExame);
        return;
    }
    try {
        // Proposes the hour kept in HIA for the unit the place belongs to. It goes through
        // edtHoraExit to get the full form; without a value the hour stays blank, and an engine
        // error is no obstacle to booking.
        const QString hora = con().selectValue(QStringLiteral("select u.HIA from LOCAL_EXAME l join UPS u on u.COD = l.UNID_COD "
                                                              "where l.CODIGO = ?"),
                                               {local})
                                 .toString();
        if (!hora.isEmpty()) {
            edtHora->setText(hora);
            edtHoraExit();
        }
    } catch (const DbError&) {
    }
    // The place's prices may have changed since the lists were read.
    LeUsoGravado();
    // The tests are chained so that the focus moves to the professional only if neither quota
    // check refused. A refusing check has already sent it back to the place.
    if (SaldoFinanceiro(true, true) && CotasDiarias(true, false) && vazio(edtProfissional) && ligado("Exame_CotaDiaria"))
        FocaControle(edtProfissional);
}

void TFrmMarcacaoExames::edtTipoExit()
{
    edtNomeTipo->clear();
    edtValorExame->clear();
    edtProced->clear();
    if (vazio(edtLocal) || vazio(edtTipo)) return;
    const qint64 local = numero(edtLocal), tipo = numero(edtTipo);
    // The join demands that the place offers the type, so a valid type from another place is
    // refused and cleared.
    const auto r = con().select(QStringLiteral("select t.DESCRICAO, x.VALOR, t.PROCED_COD, x.QUANTIDADE from TIPO_EXAME t "
                                               "join TIPOXLOCAL x on x.TIPO = t.COD and x.LOCAL = ? where t.COD = ?"),
                                {local, tipo});
    if (r.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Tipo de Exame não cadastro neste local"), edtTipo);
        edtTipo->clear();
        return;
    }
    const QString nome = r.front().value(0).toString();
    edtNomeTipo->setText(nome);
    edtValorExame->setText(dinheiro(r.front().value(1).toDouble()));
    edtProced->setText(r.front().value(2).toString());
    // The quantity labels serve two kinds of quota. Here they show the quota of the exam type;
    // with Exame_QtdporUPS at S they belong to the unit's quota, which SaldoFinanceiro fills in.
    if (flag("Exame_QtdporUPS") != QLatin1String("S")) {
        const int cota = TCotasExame::QtdeCotaTipo(con(), local, tipo);
        const int usada = TCotasExame::QtdeUsadaTipo(con(), local, m_mes, tipo);
        lblQtdUsada->setText(QString::number(usada));
        // A quota of 0 means that no limit is set. With 10 places and 10 used the message appears;
        // with 7 used the label below shows 3. Even with Exame_Bloqueio this step only moves the
        // focus and does not empty the type.
        if (cota > 0 && cota - usada <= 0) {
            TFuncaoGeral::Mensagem(QStringLiteral("As ") + QString::number(cota) + QStringLiteral(" cotas de ") + nome
                                   + QStringLiteral(" já foram agendadas"));
            if (ligado("Exame_Bloqueio")) FocaControle(edtLocal);
        }
        if (usada < cota) lblQtdSaldo->setText(QString::number(cota - usada));
    }
    if (!vazio(edtCodPac)) {
        // Looks at the patient's latest request for this type in any unit.
        const QDate ultima = con().selectValue(QStringLiteral("select max(SOLICITACAO) from AGENDA_EXAME where PACIENTE = ? and TIPO = ?"),
                                               {numero(edtCodPac), tipo})
                                 .toDate();
        const QDate solic = dataDe(edtDataSolic);
        if (ultima.isValid() && solic.isValid()) {
            // The distance counts in both directions: a last request on the 10th and a new one on
            // the 12th give 2, and so does the reverse. With the limit at 0 only a request of the
            // same day is reported. It is a notice and blocks nothing.
            const qint64 n = qAbs(ultima.daysTo(solic));
            if (n <= TFuncaoConfig::LeConfigAuxDias(QStringLiteral("Repet_Exame"), 0)) {
                if (n == 0) TFuncaoGeral::Mensagem(QStringLiteral("Este paciente já executou este tipo de exame hoje."));
                else if (n == 1) TFuncaoGeral::Mensagem(QStringLiteral("Este paciente já executou este tipo de exame ontem."));
                else
                    TFuncaoGeral::Mensagem(QStringLiteral("Este paciente já executou este tipo de exame a ") + QString::number(n)
                                           + QStringLiteral(" dias atrás."));
            }
        }
    }
}

// The balances are always computed and checked, also while the booking list is empty.
bool TFrmMarcacaoExames::SaldoFinanceiro(bool mensagens, bool pendentes)
{
    lblSaldoTotal->setText(QStringLiteral("0,00"));
    lblQtdSaldo->setText(QStringLiteral("0"));
    lblUsadoTotal->setText(QStringLiteral("0,00"));
    lblQtdUsada->setText(QStringLiteral("0"));
    if (!dmConexao) return true;
    const qint64 local = numero(edtLocal), ups = numero(edtUnidade);
    // Before an exam date is known, the request date decides the quota period; with neither the
    // period is 0.
    QDate exame = dataDe(edtDataExame);
    if (!exame.isValid()) exame = dataDe(edtDataSolic);
    const int comp = exame.isValid() ? TCotasExame::CompQuota(exame) : 0;
    const double valor = ExamesCad::Valor(edtValorExame->text(), nullptr);
    double usado = usoPrefeitura(local);
    if (pendentes) {
        // Unsaved items of this place.
        const int iLocal = cdsItens->Active() ? cdsItens->FieldByName(QStringLiteral("LOCAL"))->Index() : -1;
        const int iGrav = cdsItens->Active() ? cdsItens->FieldByName(QStringLiteral("GRAVADO"))->Index() : -1;
        const int iVal = cdsItens->Active() ? cdsItens->FieldByName(QStringLiteral("VALEXAM"))->Index() : -1;
        // Rows marked S are already in the sums read from the database, so only those marked N are
        // added.
        for (int r = 0; cdsItens->Active() && r < cdsItens->RecordCount(); ++r)
            if (cdsItens->RowValue(r, iGrav).toString() == QLatin1String("N") && cdsItens->RowValue(r, iLocal).toLongLong() == local)
                usado += cdsItens->RowValue(r, iVal).toDouble();
    }
    const double cota = TCotasExame::CotaValorPrefeitura(con(), local, comp, ups, flag("Exame_Centraliz") != QLatin1String("N"));
    // Two views are kept: the labels show the state without the item being entered, the members
    // the state with it. For a quota of 500, 120 used and an item of 30, the labels show 120,00
    // and 380,00 while the members hold 150 and 350.
    m_usoPrefeituraComItem = (m_usoPrefeitura.contains(local) || usado > 0) ? usado + valor : 0;
    m_saldoPrefeituraAposItem = cota - usado - valor;
    lblUsadoTotal->setText(dinheiro(usado));
    lblSaldoTotal->setText(dinheiro(cota - usado));
    lblSaldoTotal->setToolTip(QStringLiteral("Saldo Financeiro.: ") + dinheiro(cota));
    const bool temLinha = m_usoUnidade.contains(local) || std::any_of(m_itensUso.begin(), m_itensUso.end(),
                                                                      [local](const TItemUso& i) { return i.local == local; });
    // The unit's figure includes the item only when pendentes is set. With 80 used and an item of
    // 25 it is 105, which btnMaisClick compares with m_cotaUnidadeAtual.
    m_usoUnidadeAtual = (!vazio(edtLocal) && temLinha) ? usoUnidade(local) + (pendentes ? valor : 0) : 0;
    m_cotaUnidadeAtual = TCotasExame::CotaValorUnidade(con(), local, comp, ups);
    // The unit's box beside the total one, on the same basis: what is used
    // so far (the item being added counts once "Item +" takes it).
    const double usadoUnidade = (!vazio(edtLocal) && temLinha) ? usoUnidade(local) : 0;
    lblUsadoUnidade->setText(dinheiro(usadoUnidade));
    lblSaldoUnidade->setText(dinheiro(m_cotaUnidadeAtual - usadoUnidade));
    if (flag("Exame_QtdporUPS") != QLatin1String("S")) return true;
    const int qCota = TCotasExame::QtdeCotaUnidade(con(), local, comp, ups);
    int qUsada = TCotasExame::QtdeUsadaUnidade(con(), local, m_mes, ups);
    // An item with a price in the window counts as one more. With a quota of 10 and 10 used this
    // gives 11 and triggers the message below, while at 9 used the tenth exam still passes.
    if (valor > 0) ++qUsada;
    lblQtdUsada->setText(QString::number(qUsada));
    if (qCota > 0 && qCota < qUsada && mensagens && pendentes) {
        TFuncaoGeral::Mensagem(QStringLiteral("Os ") + QString::number(qCota) + QStringLiteral(" exames já foram agendados"));
        if (ligado("Exame_Bloqueio")) {
            FocaControle(edtLocal);
            return false;
        }
    }
    // A balance is shown only when something is left; otherwise the 0 set at the top remains.
    if (qUsada < qCota) {
        lblQtdSaldo->setText(QString::number(qCota - qUsada));
        lblQtdSaldo->setToolTip(QStringLiteral("Quantidade total.: ") + QString::number(qCota));
    }
    return true;
}

// Counts the exams of one place and day against its daily quotas, for normal and emergency
// separately. verifica adds the exam about to be booked, and a refusal needs both flags, so calls
// with verifica false just refresh the labels. It may also tick chkEmergencia, which callers must
// read after the call.
bool TFrmMarcacaoExames::CotasDiarias(bool mostra, bool verifica)
{
    for (QLabel* l : {lblNormalTotal, lblNormalUsada, lblNormalSaldo, lblEmergTotal, lblEmergUsada, lblEmergSaldo})
        l->setText(QStringLiteral("0"));
    if (!ligado("Exame_CotaDiaria") || !dmConexao) return true;
    qint64 local = numero(edtLocal);
    // With no place given, the one with the lowest code is taken so that the labels have something
    // to show.
    if (vazio(edtLocal)) local = con().selectValue(QStringLiteral("select min(CODIGO) from LOCAL_EXAME")).toLongLong();
    const TCotasExame::TCotaDiaria c = TCotasExame::CotaDiaria(con(), local);
    if (!c.controlada()) return true;
    lblNormalTotal->setText(QString::number(c.normal));
    lblEmergTotal->setText(QString::number(c.emergencia));
    // Free places brought from the quota lookup replace the count: of 20 normal places with 5
    // left, 15 are shown as used. If only emergency places are left, the emergency box is ticked
    // for the user. No limit is checked on this path.
    if (RestaNormal > 0 || RestaEmergencia > 0) {
        lblNormalUsada->setText(QString::number(c.normal - RestaNormal));
        lblEmergUsada->setText(QString::number(c.emergencia - RestaEmergencia));
        if (RestaNormal > 0) lblNormalSaldo->setText(QString::number(RestaNormal));
        if (RestaEmergencia > 0) lblEmergSaldo->setText(QString::number(RestaEmergencia));
        if (RestaNormal <= 0) chkEmergencia->setChecked(true);
        return true;
    }
    const QDate dia = dataDe(edtDataExame);
    int normal = dia.isValid() ? TCotasExame::UsoDiario(con(), local, dia, false) : 0;
    int emerg = dia.isValid() ? TCotasExame::UsoDiario(con(), local, dia, true) : 0;
    if (cdsItens->Active()) {
        // Unsaved items of this place and day.
        const int iLocal = cdsItens->FieldByName(QStringLiteral("LOCAL"))->Index();
        const int iGrav = cdsItens->FieldByName(QStringLiteral("GRAVADO"))->Index();
        const int iEmerg = cdsItens->FieldByName(QStringLiteral("EMERGENCIA"))->Index();
        const int iData = cdsItens->FieldByName(QStringLiteral("DATA"))->Index();
        for (int r = 0; r < cdsItens->RecordCount(); ++r) {
            // Saved rows are already part of UsoDiario, so just the unsaved ones of the same place
            // and day are added.
            if (cdsItens->RowValue(r, iGrav).toString() != QLatin1String("N") || cdsItens->RowValue(r, iLocal).toLongLong() != local)
                continue;
            if (cdsItens->RowValue(r, iData).toDate() != dia) continue;
            if (cdsItens->RowValue(r, iEmerg).toString() == QLatin1String("E")) ++emerg;
            else ++normal;
        }
    }
    // The conditional picks the counter itself, not its value, so the new exam is added to the
    // kind the box currently says.
    if (verifica) (chkEmergencia->isChecked() ? emerg : normal) += 1;
    lblNormalUsada->setText(QString::number(normal));
    lblEmergUsada->setText(QString::number(emerg));
    // With 5 emergency places, all taken, the count is now 6: the label goes back to 5, since the
    // exam is not booked yet, and the message appears. Without Exame_BloqEmer the user may still
    // go on. A quota of 0 is not checked.
    if (c.emergencia > 0 && c.emergencia < emerg && mostra && verifica) {
        lblEmergUsada->setText(QString::number(emerg - 1));
        TFuncaoGeral::Mensagem(QStringLiteral("A cota diária de exames de emergência já foi atingida."));
        if (ligado("Exame_BloqEmer")) {
            FocaControle(edtLocal);
            return false;
        }
    }
    if (c.normal > 0 && c.normal < normal && mostra && verifica) {
        lblNormalUsada->setText(QString::number(normal - 1));
        TFuncaoGeral::Mensagem(QStringLiteral("A cota diária de exames normais já foi atingida."));
        if (ligado("Exame_BloqNorm")) {
            // A blocked normal exam is turned into an emergency one if that quota has room. With 2
            // of 5 emergency places used, the box is ticked, the label shows 3 and the booking
            // goes ahead; btnMaisClick stores the kind from the box.
            if (c.emergencia > 0 && emerg < c.emergencia) {
                chkEmergencia->setChecked(true);
                lblEmergUsada->setText(QString::number(emerg + 1));
                return true;
            }
            FocaControle(edtLocal);
            return false;
        }
    }
    if (c.normal - normal > 0) lblNormalSaldo->setText(QString::number(c.normal - normal));
    if (c.emergencia - emerg > 0) lblEmergSaldo->setText(QString::number(c.emergencia - emerg));
    return true;
}

// Tells about exams of the same type that the patient already has in this unit within 30 days on
// either side: for 31/03 that is 01/03 to 30/04. It returns nothing and so cannot stop the
// booking. It reads the database, so unsaved items are not reported.
void TFrmMarcacaoExames::avisaDuplicidade()
{
    const QDate exame = dataDe(edtDataExame);
    const auto linhas = con().select(
        QStringLiteral("select a.DATA, a.HORA, a.LOCAL, l.NOME, a.SOLICITACAO, t.DESCRICAO from AGENDA_EXAME a "
                       "left join LOCAL_EXAME l on l.CODIGO = a.LOCAL left join TIPO_EXAME t on t.COD = a.TIPO "
                       "where a.UNIDADE = ? and a.PACIENTE = ? and a.TIPO = ? and a.DATA between ? and ? order by a.DATA"),
        {numero(edtUnidade), numero(edtCodPac), numero(edtTipo), exame.addDays(-30), exame.addDays(30)});
    for (const QVariantList& l : linhas) {
        const QString dia = texto(l.value(0).toDate());
        const QString hora = l.value(1).toTime().toString(QStringLiteral("HH:mm:ss"));
        const QString solic = texto(l.value(4).toDate());
        if (l.value(2).toLongLong() != numero(edtLocal)) {
            TFuncaoGeral::Mensagem(QStringLiteral("Já existe um Exame Agendado na Data: ") + dia + QStringLiteral(" às ") + hora
                                   + QStringLiteral(" para o Local: ") + l.value(2).toString() + QStringLiteral(" - ")
                                   + l.value(3).toString() + QStringLiteral(" Solicitada em: ") + solic);
        } else if (l.value(0).toDate() == exame) {
            TFuncaoGeral::Mensagem(QStringLiteral("Exame já Agendado para a Data: ") + dia + QStringLiteral(" Hora: ") + hora
                                   + QStringLiteral(" Local: ") + l.value(3).toString() + QStringLiteral(" Tipo: ")
                                   + l.value(5).toString());
            // The same place on the same day is the closest match possible, so the remaining rows
            // are not reported.
            return;
        } else {
            TFuncaoGeral::Mensagem(QStringLiteral("Já existe um Exame Agendado na Data: ") + dia + QStringLiteral(" às ") + hora
                                   + QStringLiteral(" para este mesmo Local, Solicitada em: ") + solic);
        }
    }
}

// Adds the exam in the fields to cdsItens after the checks; nothing is written to the database
// until the booking is saved. Missing data and duplicates come first, then the quotas, because the
// quota methods rely on complete fields. Every refusal happens before Append, so a refused item
// leaves no trace in the list.
void TFrmMarcacaoExames::btnMaisClick()
{
    struct Obrigatorio {
        bool vazio;
        const char* mensagem;
        QWidget* foco;
    };
    // For patient, place and type the name is required too: the exits leave it blank when the code
    // was not found, so a code alone proves nothing. The first gap in this order is the one
    // reported.
    const Obrigatorio obrigatorios[] = {
        {vazio(edtUnidade), "Unidade de saude inválida.", edtUnidade},
        {vazio(edtProfissional), "Servidor inválido.", edtProfissional},
        {vazio(edtCBO), "CBO inválido.", edtCBO},
        {vazio(edtCodPac) || edtNomePac->text().isEmpty(), "Paciente não selecionado.", edtCodPac},
        {semData(edtDataSolic), "Data de Solitação não informada.", edtDataSolic},
        {semData(edtDataExame), "Data do Exame deve ser informada", edtDataExame},
        {vazio(edtLocal) || edtNomeLocal->text().isEmpty(), "Local inválido.", edtLocal},
        {vazio(edtTipo) || edtNomeTipo->text().isEmpty(), "Tipo de exame inválido.", edtTipo},
        {vazio(edtHora), "Hora inválida.", edtHora},
    };
    for (const Obrigatorio& o : obrigatorios)
        if (o.vazio) {
            TFuncaoGeral::Mensagem(QString::fromUtf8(o.mensagem), o.foco);
            return;
        }
    // The hour may have been left without its exit having run, so it is checked and put in full
    // form here.
    if (!edtHoraExit()) return;
    const qint64 local = numero(edtLocal), tipo = numero(edtTipo);
    const int iLocal = cdsItens->FieldByName(QStringLiteral("LOCAL"))->Index();
    const int iTipo = cdsItens->FieldByName(QStringLiteral("TIPO"))->Index();
    // One booking may hold a type once per place; the same type at another place is allowed. Both
    // saved and unsaved rows are compared.
    for (int r = 0; r < cdsItens->RecordCount(); ++r)
        if (cdsItens->RowValue(r, iLocal).toLongLong() == local && cdsItens->RowValue(r, iTipo).toLongLong() == tipo) {
            TFuncaoGeral::Mensagem(edtNomeTipo->text() + QStringLiteral(" já cadastrado neste agendamento."), edtTipo);
            return;
        }
    // Types without a procedure code skip the check of procedure against CBO.
    if (!edtProced->text().trimmed().isEmpty()
        && !TFuncaoLocal::ValidaCBOProcedimento(edtCBO->text().trimmed(), edtProced->text().trimmed(),
                                                edtProfissional->text().trimmed(), true))
        return;
    const QDate exame = dataDe(edtDataExame);
    if (chkEmergencia->isChecked() && ligado("Exame_CotaDiaria")) {
        const TCotasExame::TCotaDiaria c = TCotasExame::CotaDiaria(con(), local);
        // This refusal depends only on the emergency box and on daily quotas being in use, not on
        // Exame_BloqEmer as the one in CotasDiarias does.
        if (c.emergencia > 0 && TCotasExame::PacientesDia(con(), local, exame, true) > c.emergencia) {
            TFuncaoGeral::Mensagem(QStringLiteral("A cota diária de exames de emergência já foi atingida."));
            return;
        }
    }
    avisaDuplicidade();
    // Has to run before the comparisons below, since it sets the usage and quota members they
    // read.
    if (!SaldoFinanceiro(true, true)) return;
    if (!CotasDiarias(true, true)) return;
    // Reaching the quota exactly is allowed: 100 used of 100 passes, 105 does not.
    if (ligado("Exame_Bloqueio_UPS") && m_usoUnidadeAtual > m_cotaUnidadeAtual) {
        TFuncaoGeral::Mensagem(QStringLiteral("Unidade não possui saldo para agendar exame neste laboratório."), edtDataExame);
        return;
    }
    // The labels now show the figures with the new item, which SaldoFinanceiro had left out of
    // them.
    lblUsadoTotal->setText(dinheiro(m_usoPrefeituraComItem));
    lblSaldoTotal->setText(dinheiro(m_saldoPrefeituraAposItem));
    lblUsadoUnidade->setText(dinheiro(m_usoUnidadeAtual));
    lblSaldoUnidade->setText(dinheiro(m_cotaUnidadeAtual - m_usoUnidadeAtual));
    if (ligado("Exame_Bloqueio")) {
        QDate d = exame;
        const double cota = TCotasExame::CotaValorPrefeitura(con(), local, TCotasExame::CompQuota(d), numero(edtUnidade),
                                                             flag("Exame_Centraliz") != QLatin1String("N"));
        if (m_usoPrefeituraComItem > cota) {
            TFuncaoGeral::Mensagem(QStringLiteral("Não há saldo para agendar exame neste laboratório."), edtDataExame);
            return;
        }
    }
    const double valor = ExamesCad::Valor(edtValorExame->text(), nullptr);
    QVariant especialidade;
    try {
        // The specialty is optional. If it cannot be read, the item is stored with a null one.
        especialidade = con().selectValue(QStringLiteral("select first 1 CODESP from FUNCESP where CODFUNC = ?"), {numero(edtProfissional)});
    } catch (const DbError&) {
    }
    const QDate consulta = dataDe(edtDataConsulta);
    const QScopedValueRollback guarda(m_carregando, true);
    cdsItens->Append();
    auto v = [this](const char* campo, const QVariant& valor) { cdsItens->SetValue(QLatin1String(campo), valor); };
    // 0 marks a row that has no code of its own yet. btnMenosClick asks the database about payment
    // only for codes above 0, and after the save carregaItens reads the real codes.
    v("CODIGO", 0);
    v("PACIENTE", numero(edtCodPac));
    v("ORDEM", 1);
    // The period under which this exam will count as used once saved; it has to be the one
    // LeUsoGravado filters by.
    v("COMP", m_mes);
    v("TIPO", tipo);
    v("UNIDADE", numero(edtUnidade));
    v("MEDICO", numero(edtProfissional));
    v("EXC", 0);
    v("LOCAL", local);
    v("NOME", edtNomeLocal->text());
    v("DESCRICAO", edtNomeTipo->text());
    v("SOLICITACAO", dataDe(edtDataSolic));
    v("CBO_COD", edtCBO->text().trimmed());
    v("OBSV", memObs->toPlainText());
    v("VALEXAM", valor);
    v("USUARIO_COD", dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
    v("VALPREF", chkPrefeitura->isChecked() ? 1 : 2);
    // Null unless the exam came from the waiting list, for which 0 or an empty text stands for "no
    // entry".
    v("LISTA_EXAME_COD", CodListaExame == QLatin1String("0") || CodListaExame.isEmpty() ? QVariant() : QVariant(CodListaExame.toLongLong()));
    v("EMERGENCIA", chkEmergencia->isChecked() ? QStringLiteral("E") : QStringLiteral("N"));
    v("DATA", exame);
    v("DATACONSULTA", consulta.isValid() ? QVariant(consulta) : QVariant());
    v("HORA", QTime::fromString(edtHora->text(), QStringLiteral("HH:mm:ss")));
    v("ESPECIALIDADE", especialidade);
    // Makes the quota counts include this row until it is saved and read again with S.
    v("GRAVADO", QStringLiteral("N"));
    cdsItens->Post();
    // Keeps the unit's usage in step with the new row, as the database does not know it yet.
    // btnMenosClick takes the entry out again.
    m_itensUso.push_back({local, tipo, valor});
    // Only the type and what hangs on it are cleared. Patient, place, date and hour stay for the
    // next exam of the same booking.
    edtTipo->clear();
    edtNomeTipo->clear();
    edtProced->clear();
    edtValorExame->setText(dinheiro(0));
    FocaControle(edtTipo);
}

void TFrmMarcacaoExames::btnMenosClick()
{
    if (!cdsItens->Active() || cdsItens->IsEmpty()) return;
    // A booking exists only through its rows, so the last one cannot be taken out here;
    // btnExcluirClick removes the booking and also frees its waiting list entry.
    if (cdsItens->RecordCount() == 1) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não é possível remover o item. Exclua o agendamento."));
        return;
    }
    // Payment is asked from the database, because the row in memory may have been loaded before
    // the exam was paid. Rows not yet saved cannot have been paid.
    const qint64 codigo = cdsItens->FieldByName(QStringLiteral("CODIGO"))->AsLargeInt();
    if (codigo > 0
        && !con().selectValue(QStringLiteral("select DTPG from AGENDA_EXAME where CODIGO = ?"), {codigo}).toDate().isNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Exame já pago, impossivel excluir"));
        return;
    }
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Excluir este registro ?"), mbYes | mbNo)
        != mbYes)
        return;
    // Read before Delete, which moves the cursor to another row.
    const qint64 local = cdsItens->FieldByName(QStringLiteral("LOCAL"))->AsLargeInt();
    const qint64 tipo = cdsItens->FieldByName(QStringLiteral("TIPO"))->AsLargeInt();
    const double valor = cdsItens->FieldByName(QStringLiteral("VALEXAM"))->AsFloat();
    // Removes one matching entry at most. An item that was loaded from the database has none, and
    // then the list stays as it is.
    for (int i = 0; i < m_itensUso.size(); ++i)
        if (m_itensUso[i].local == local && m_itensUso[i].tipo == tipo) {
            m_itensUso.remove(i);
            break;
        }
    auto le = [](QLabel* l) { return ExamesCad::Valor(l->text(), nullptr); };
    // Adjusts the figures on screen without querying again: with 150,00 used and 350,00 left,
    // removing an item of 30 gives 120,00 and 380,00. The labels themselves are the source, read
    // back from their text.
    if (le(lblSaldoTotal) > 0) {
        lblUsadoTotal->setText(dinheiro(le(lblUsadoTotal) - valor));
        lblSaldoTotal->setText(dinheiro(le(lblSaldoTotal) + valor));
        lblUsadoUnidade->setText(dinheiro(le(lblUsadoUnidade) - valor));
        lblSaldoUnidade->setText(dinheiro(le(lblSaldoUnidade) + valor));
    }
    // Removes the row in memory only; the delete statement is run by gravaItens when the booking
    // is saved.
    cdsItens->Delete();
    edtValorExame->clear();
    CotasDiarias(false, false);
}

// --- save, delete, printouts

// The added, changed and removed items, each as a statement with bound values,
// and the waiting entry's mark, in one transaction of the window's own.
bool TFrmMarcacaoExames::gravaItens(QString& comando, QString& erro)
{
    auto tr = con().startTransaction();
    try {
        if (temItensPendentes()) {
            const QVector<TDeltaRecord> delta = cdsItens->Delta();
            QVector<int> indices;
            // The positions follow the order of kColunas, so indices[0] is CODIGO, the key of the
            // update and delete statements. Moving CODIGO from the head of that list would break
            // both.
            for (const QString& c : kColunas) indices << cdsItens->FieldByName(c)->Index();
            for (const TDeltaRecord& d : delta) {
                QVariantList p;
                if (d.Kind == TUpdateKind::ukInsert) {
                    QStringList marcas;
                    for (int i : indices) {
                        p << d.NewValues.value(i);
                        marcas << QStringLiteral("?");
                    }
                    comando = QStringLiteral("insert into AGENDA_EXAME (") + kColunas.join(QStringLiteral(", "))
                        + QStringLiteral(") values (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")");
                } else if (d.Kind == TUpdateKind::ukModify) {
                    QStringList sets;
                    // Starts at 1 to leave the key out, and sets just the columns that changed, so
                    // values altered meanwhile in other columns are not overwritten.
                    for (int k = 1; k < kColunas.size(); ++k)
                        if (d.Changed.value(indices[k])) {
                            sets << kColunas[k] + QStringLiteral(" = ?");
                            p << d.NewValues.value(indices[k]);
                        }
                    // A row whose changes lie only in display columns has nothing to store, and an
                    // update without columns would be invalid.
                    if (sets.isEmpty()) continue;
                    comando = QStringLiteral("update AGENDA_EXAME set ") + sets.join(QStringLiteral(", "))
                        + QStringLiteral(" where CODIGO = ?");
                    // The key comes after the column values, as its question mark stands last in
                    // the statement.
                    p << d.OldValues.value(indices[0]);
                } else {
                    comando = QStringLiteral("delete from AGENDA_EXAME where CODIGO = ?");
                    p << d.OldValues.value(indices[0]);
                }
                tr->execute(comando, p);
            }
        } else if (m_obsEditada && !vazio(edtCodPac) && !vazio(edtProfissional)) {
            comando = QStringLiteral("update AGENDA_EXAME set OBSV = ? where PACIENTE = ? and UNIDADE = ? and MEDICO = ? "
                                     "and SOLICITACAO = ? and DATA = ?");
            tr->execute(comando, {memObs->toPlainText(), numero(edtCodPac), numero(edtUnidade), numero(edtProfissional),
                                  dataDe(edtDataSolic), dataDe(edtDataExame)});
        }
        // In the same transaction as the items, so the waiting entry is not marked as booked if
        // the booking fails, nor the booking stored with the entry still open.
        if (!CodListaExame.isEmpty() && CodListaExame != QLatin1String("0")) {
            comando = QStringLiteral("update LISTA_EXAME set AGENDADO = 'SIM' where COD = ? and UNIDADE = ?");
            tr->execute(comando, {CodListaExame.toLongLong(), numero(edtUnidade)});
        }
        tr->commit();
        return true;
    } catch (const DbError& e) {
        // comando is assigned before each execute, so at this point it holds the statement that
        // failed, and the log can name it.
        tr->rollback();
        // The statement and the engine's text go to the error log; the clerk
        // is told in words of the system.
        RegistraErro(windowTitle() + QStringLiteral(": falha ao executar o comando: ") + comando, &e);
        erro = e.isDeadlock() || e.isLockTimeout() || e.isUpdateConflict()
                   ? QStringLiteral("O agendamento está sendo alterado em outra estação. Nada foi gravado; tente novamente.")
                   : QStringLiteral("Ocorreu uma falha ao gravar o agendamento. Nada foi gravado; contate o suporte.");
        // A rule of the database speaks for itself.
        if (const QString palavras = ErroBanco::PalavrasDaRegra(e); !palavras.isEmpty()) erro += QStringLiteral("\r\r") + palavras;
        return false;
    }
}

// True means that the caller may replace the booking on screen: there was nothing to save, it was
// saved, or the user gave it up. False means the data are still pending and the caller must stop.
bool TFrmMarcacaoExames::SalvaPendencias(bool Pergunta)
{
    if (!cdsItens->Active()) return true;
    // A row still being edited has to be settled first, or its changes would be missing from the
    // change count.
    cdsItens->CheckBrowseMode();
    // The observation belongs to the whole booking but is stored in each row, so it is copied to
    // all of them. Rows that already have the text are skipped to avoid needless updates, and the
    // cursor goes back to where the user left it.
    if (temItensPendentes() && m_obsEditada) {
        const QString obs = memObs->toPlainText();
        const QScopedValueRollback guarda(m_carregando, true);
        const int atual = cdsItens->RecNo();
        for (cdsItens->First(); !cdsItens->Eof(); cdsItens->Next())
            if (cdsItens->FieldByName(QStringLiteral("OBSV"))->AsString() != obs) {
                cdsItens->Edit();
                cdsItens->SetValue(QStringLiteral("OBSV"), obs);
                cdsItens->Post();
            }
        if (atual > 0) cdsItens->SetRecNo(atual);
    }
    // Looked at again after the copying above. This early return also lets the print buttons call
    // the method on a booking that is already saved.
    if (!temItensPendentes() && !m_obsEditada) return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(), QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo)
               != mbYes) {
        // Given up: the next booking shown reads its own items.
        cdsItens->Cancel();
        cdsItens->CancelUpdates();
        m_itensUso.clear();
        m_obsEditada = false;
        return true;
    }
    struct Campo {
        bool vazio;
        const char* mensagem;
        QWidget* foco;
    };
    const Campo campos[] = {
        {vazio(edtUnidade), "Unidade de saude inválida.", edtUnidade},
        {vazio(edtProfissional), "Servidor inválido.", edtProfissional},
        {vazio(edtCBO), "CBO inválido.", edtCBO},
        {vazio(edtCodPac), "Paciente não selecionado.", edtCodPac},
        {semData(edtDataSolic), "Data de Solitação não informada.", edtDataSolic},
        {semData(edtDataExame), "Data do Exame deve ser informada", edtDataExame},
    };
    // Checked before the transaction starts, because the header can be changed after items were
    // added. The first gap is reported and everything stays pending.
    for (const Campo& c : campos)
        if (c.vazio) {
            TFuncaoGeral::Mensagem(QString::fromUtf8(c.mensagem), c.foco);
            return false;
        }
    QString comando, erro;
    if (!gravaItens(comando, erro)) {
        TFuncaoGeral::Mensagem(erro);
        return false;
    }
    // The rows count as saved: read again with the codes the database gave them.
    cdsItens->CancelUpdates();
    // This and CancelUpdates have to come before carregaItens, which returns without reading while
    // anything counts as unsaved.
    m_obsEditada = false;
    carregaItens();
    return true;
}

// Empties the window except for the unit and the request date, which novoAgendamento sets
// afterwards. The items are not touched here.
void TFrmMarcacaoExames::limpaTela()
{
    for (QLineEdit* e : {edtDataExame, edtDataConsulta, edtProfissional, edtNomeProfissional, edtCBO, edtNomeCBO, edtCodPac,
                         edtNomeTipo, edtTipo, edtProced, edtValorExame, edtHora})
        e->clear();
    limpaPaciente();
    edtLocal->setText(QStringLiteral("1"));
    edtNomeLocal->clear();
    chkEmergencia->setChecked(false);
    for (QLabel* l : {lblNormalTotal, lblNormalUsada, lblNormalSaldo, lblEmergTotal, lblEmergUsada, lblEmergSaldo})
        l->setText(QStringLiteral("0"));
    // Keeps the emptied memo from counting as an edit.
    const QScopedValueRollback guarda(m_carregando, true);
    memObs->clear();
    m_obsEditada = false;
    // Without a period LeUsoGravado reports no usage until an exam date is entered.
    m_mes.clear();
}

// Saves without asking, offers to send the notice and then opens an empty booking. The sending
// window needs the header fields, so novoAgendamento, which clears them, has to be the last step.
void TFrmMarcacaoExames::btnGravarClick()
{
    struct Campo {
        bool vazio;
        const char* mensagem;
    };
    const Campo campos[] = {{vazio(edtCodPac), "Favor informar o Paciente"},
                            {vazio(edtProfissional), "Favor informar o Profissional"},
                            {vazio(edtUnidade), "Favor informar a Unidade"},
                            {semData(edtDataSolic), "Favor informar a data de solicitação"}};
    for (const Campo& c : campos)
        if (c.vazio) {
            TFuncaoGeral::Mensagem(QString::fromUtf8(c.mensagem));
            return;
        }
    QVariantList avisos;
    {
        const auto r = con().select(QStringLiteral("select EMAIL_CHK, FONE_CHK, SMS_CHK from PACIENTES where CODI_PACIENTES = ?"),
                                    {numero(edtCodPac)});
        if (!r.isEmpty()) avisos = r.front();
    }
    if (!SalvaPendencias(false)) return;
    // Positions 0 and 2 are EMAIL_CHK and SMS_CHK. If the patient was not found the list is empty,
    // value() then gives an empty text and no notice is offered.
    if (avisos.value(0).toString() == QLatin1String("S") || avisos.value(2).toString() == QLatin1String("S")) {
        std::unique_ptr<IEnviarEmail> dlg = FabricaEnviarEmail()();
        // The factory may give no window, in which case the save goes on without a notice.
        if (dlg) {
            dlg->SetPaciente(edtCodPac->text().trimmed());
            dlg->SetMedico(edtProfissional->text().trimmed());
            dlg->SetUnidade(edtUnidade->text().trimmed());
            dlg->SetSolicitacao(dataDe(edtDataSolic));
            dlg->ShowModal();
        }
    }
    // Reads the list again so that the booking just saved can be reached by navigation.
    AbreAgenda();
    novoAgendamento();
}

// An empty window for the next booking.
void TFrmMarcacaoExames::novoAgendamento()
{
    // Callers must have saved or dropped the old booking, otherwise carregaItens below would keep
    // its rows. The waiting entry and the free places are reset first, because CotasDiarias would
    // still use places left from the last lookup.
    CodListaExame = QStringLiteral("0");
    RestaNormal = RestaEmergencia = 0;
    limpaTela();
    edtDataSolic->setText(texto(hoje()));
    // Without remembered dates the exits accept the next entry as a first one and not as a change
    // to be refused.
    m_dataAnteriorSolic.clear();
    m_dataAnteriorExame.clear();
    edtUnidade->setText(dmConexao ? dmConexao->CodigoUnidade : QString());
    edtUnidadeExit();
    carregaItens();
    CarregaUso();
    SaldoFinanceiro(false, false);
    CotasDiarias(true, false);
    FocaControle(edtDataExame);
}

// A booking with a paid item stays; otherwise its rows and the reset of its
// waiting entry go in one transaction.
void TFrmMarcacaoExames::btnExcluirClick()
{
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    if (vazio(edtCodPac)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente inválido"));
        return;
    }
    const QDate solic = dataDe(edtDataSolic);
    if (!solic.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de solicitação inválida"));
        return;
    }
    // The values follow the order of the question marks in onde, which both statements share. The
    // key has no exam date, so the whole request is deleted, including exams on other dates.
    const QVariantList chave{numero(edtCodPac), numero(edtUnidade), numero(edtProfissional), solic};
    const QString onde = QStringLiteral(" where PACIENTE = ? and UNIDADE = ? and MEDICO = ? and SOLICITACAO = ?");
    // One paid exam is enough to keep the entire booking.
    if (con().selectValue(QStringLiteral("select first 1 1 from AGENDA_EXAME") + onde + QStringLiteral(" and DTPG is not null"), chave)
            .isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Exame já pago, impossivel excluir"));
        return;
    }
    // Taken from the current row before anything is deleted. 0, used when no row is loaded, is
    // meant to match no entry.
    const qint64 lista = cdsItens->Active() && !cdsItens->IsEmpty()
        ? cdsItens->FieldByName(QStringLiteral("LISTA_EXAME_COD"))->AsLargeInt()
        : 0;
    auto tr = con().startTransaction();
    try {
        tr->execute(QStringLiteral("delete from AGENDA_EXAME") + onde, chave);
        tr->execute(QStringLiteral("update LISTA_EXAME set AGENDADO = 'NÃO' where COD = ? and UNIDADE = ?"), {lista, numero(edtUnidade)});
        tr->commit();
    } catch (const DbError& e) {
        tr->rollback();
        TFuncaoGeral::Mensagem(e.message());
        return;
    }
    // The unsaved changes belonged to the deleted booking. They have to go before the next one is
    // shown, since carregaItens would otherwise keep them.
    if (cdsItens->Active()) cdsItens->CancelUpdates();
    m_obsEditada = false;
    AbreAgenda();
    cdsAgenda->Last();
    edtDataSolic->setText(texto(hoje()));
    // With no booking left to stand on, the deleted one is not shown again.
    if (!cdsAgenda->Active() || cdsAgenda->IsEmpty()) novoAgendamento();
    else MostraAgendamento();
}

void TFrmMarcacaoExames::btnComprovClick()
{
    // The document gets only the keys of the booking, not its contents, so the rows have to be in
    // the database before it is printed.
    if (!SalvaPendencias(false)) return;
    if (vazio(edtUnidade) || vazio(edtProfissional) || vazio(edtCodPac)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Selecione um registro"));
        return;
    }
    // Names and values are paired by position, so both lists must keep the same order.
    const QStringList nomes{QStringLiteral("ups"), QStringLiteral("med"), QStringLiteral("pac"), QStringLiteral("dat")};
    const QVariantList valores{edtUnidade->text().trimmed(), edtProfissional->text().trimmed(), edtCodPac->text().trimmed(),
                               edtDataSolic->text()};
    // A second copy is a second print of the same document.
    const int vias = flag("Comprovante_2vias") == QLatin1String("S") ? 2 : 1;
    for (int i = 0; i < vias; ++i)
        ReportGenerator()->Imprimir(objectName(), btnComprov->objectName(), ReportGenerator()->GetNomeDocumento(), nomes, valores);
}

// The authorization of the booking: at once for a booking at one place,
// otherwise after the choice of the place ("Todos" for all).
void TFrmMarcacaoExames::btnImprimirClick()
{
    if (!SalvaPendencias(false)) return;
    if (vazio(edtUnidade) || vazio(edtProfissional) || vazio(edtCodPac)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Selecione um registro"));
        return;
    }
    // A name still in the type field means an exam was entered but not added with "Item +". It is
    // a reminder only; the printing goes on without that exam.
    if (!edtNomeTipo->text().isEmpty()) TFuncaoGeral::Mensagem(QStringLiteral("Clicar no Item Mais ou limpar Tipo de Exame"));
    // The order is unit, professional, patient, request date, as the conditions below expect, and
    // differs from the key in btnExcluirClick.
    const QVariantList chave{numero(edtUnidade), numero(edtProfissional), numero(edtCodPac), dataDe(edtDataSolic)};
    {
        TfrmMarcacaoImpressao dlg(this);
        dlg.SqlItens = QStringLiteral(
            "select a.CODIGO, a.HORA, l.NOME, t.DESCRICAO, a.SOLICITACAO, a.DATA, f.NOME as MEDICO, a.DATACONSULTA, x.VALOR, "
            "u.NOME as USUARIO, a.OBSV from AGENDA_EXAME a join LOCAL_EXAME l on l.CODIGO = a.LOCAL "
            "join TIPO_EXAME t on t.COD = a.TIPO left join TIPOXLOCAL x on x.LOCAL = a.LOCAL and x.TIPO = a.TIPO "
            "left join FUNCIONARIOS f on f.COD = a.MEDICO left join USUARIOS u on u.CODIGO = a.USUARIO_COD "
            "where a.UNIDADE = ? and a.MEDICO = ? and a.PACIENTE = ? and a.SOLICITACAO = ?");
        dlg.ParametrosItens = chave;
        dlg.TextoUnidade = edtUnidade->text().trimmed() + QStringLiteral(" - ") + edtNomeUnidade->text();
        dlg.CodPaciente = edtCodPac->text().trimmed();
        for (const QVariantList& t : con().select(QStringLiteral("select distinct TIPO from AGENDA_EXAME where UNIDADE = ? and MEDICO = ? "
                                                                 "and PACIENTE = ? and SOLICITACAO = ?"),
                                                  chave))
            dlg.Tipos << t.value(0).toLongLong();
        const auto locais = con().select(QStringLiteral("select distinct l.NOME from AGENDA_EXAME a join LOCAL_EXAME l on l.CODIGO = a.LOCAL "
                                                        "where a.UNIDADE = ? and a.MEDICO = ? and a.PACIENTE = ? and a.SOLICITACAO = ? "
                                                        "order by l.NOME"),
                                         chave);
        dlg.cboLocal->addItem(QStringLiteral("Todos"));
        if (locais.size() > 1)
            for (const QVariantList& l : locais) dlg.cboLocal->addItem(l.value(0).toString());
        // With one place there is no choice to make, so the print runs without showing the window.
        // With several, or none, the window opens.
        if (locais.size() == 1) dlg.btnImprimirClick();
        else dlg.Mostra();
    }
    // Everything was saved at the top, so this mainly offers the notice to the patient and leaves
    // an empty window for the next booking.
    btnGravarClick();
}

// --- navigation

void TFrmMarcacaoExames::MostraAgendamento()
{
    if (!cdsAgenda->Active() || cdsAgenda->IsEmpty()) return;
    auto campo = [this](const char* n) { return cdsAgenda->FieldByName(QLatin1String(n)); };
    edtDataSolic->setText(texto(campo("SOLICITACAO")->AsDate()));
    edtUnidade->setText(campo("UNIDADE")->AsString());
    edtProfissional->setText(campo("MEDICO")->AsString());
    edtCodPac->setText(campo("PACIENTE")->AsString());
    edtCBO->setText(campo("CBO_COD")->AsString());
    // Bookings without an exam date are shown with the request date, so that the period and the
    // daily quotas have a day to work with.
    const QDate exame = campo("DATA")->IsNull() ? campo("SOLICITACAO")->AsDate() : campo("DATA")->AsDate();
    edtDataExame->setText(texto(exame));
    // Set before edtUnidadeExit, which reads the usage of this period through CarregaUso.
    m_mes = TCotasExame::CompAgenda(exame);
    // The dates of this booking become the ones to compare with, so leaving a date field untouched
    // is not taken for a change.
    m_dataAnteriorSolic = edtDataSolic->text();
    m_dataAnteriorExame = edtDataExame->text();
    edtUnidadeExit();
    // Looked up by code alone and not through edtProfissionalExit, so an old booking still shows a
    // professional who is now inactive or no longer linked to the unit, without an error message.
    edtNomeProfissional->setText(ExamesCad::Nome(QStringLiteral("select NOME from FUNCIONARIOS where COD = ?"), edtProfissional->text()));
    edtCodPacExit(nullptr);
    edtCBOExit();
    edtDataConsulta->setText(campo("DATACONSULTA")->IsNull() ? QString() : texto(campo("DATACONSULTA")->AsDate()));
    carregaItens();
    // Runs last because it needs the exam date, which it would otherwise ask for, and the unit,
    // whose usage it reads again.
    edtLocalExit();
}

void TFrmMarcacaoExames::navega(const QString& letra)
{
    // Stops the move if saving fails, so the user stays on the booking with its data intact.
    if (!SalvaPendencias(true)) return;
    TFuncaoConfig::Navega(btnPrior, btnNext, cdsAgenda, letra, false);
    // Shows whatever row the list now stands on. The two calls after it refresh the labels only:
    // neither passes the pair of flags that a quota message needs.
    MostraAgendamento();
    SaldoFinanceiro(false, false);
    CotasDiarias(true, false);
}

void TFrmMarcacaoExames::btnFirstClick() { navega(QStringLiteral("F")); }
void TFrmMarcacaoExames::btnPriorClick() { navega(QStringLiteral("P")); }
void TFrmMarcacaoExames::btnNextClick() { navega(QStringLiteral("N")); }
void TFrmMarcacaoExames::btnLastClick() { navega(QStringLiteral("L")); }
void TFrmMarcacaoExames::btnFecharClick() { fechaJanela(); }
