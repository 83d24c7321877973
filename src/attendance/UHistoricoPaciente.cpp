/*
 * Shows what is stored about one patient, spread over tabs that load when they are selected. The
 * constructor creates the datasets, hooks their events and builds the widgets; FormShow then
 * applies the user's permissions and may open a given patient and tab. CodigoPaciente and the
 * start date are the shared state: changing either one reloads the active tab through mostraAba,
 * and the other tabs read them on their next selection. Most lists build their SQL in BeforeOpen,
 * so closing and reopening a dataset is what refreshes it. Detail grids follow their master
 * through AfterScroll, with ligaCursor carrying the grid's row into the dataset.
 */
#include "UHistoricoPaciente.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesquisaPacientes.h"
#include "URelHistoricoPaciente.h"
#include "UTerritorio.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmHistoricoPaciente);

namespace HistoricoPaciente {

// Reads the menu items stored with permissao 2 for the user. A code that is not a number, or a
// missing dmConexao, gives an empty set, and aplicaPermissoes then hides no tab on its account.
// Names are trimmed so that padded column values still match the Item constants.
QSet<QString> ItensBloqueados(const QString& usuario)
{
    QSet<QString> itens;
    bool ok = false;
    const qint64 codigo = usuario.trimmed().toLongLong(&ok);
    if (!ok || !dmConexao) return itens;
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select mmnome from menusu where codusu = ? and permissao = 2"), {codigo});
    for (const QVariantList& l : linhas) itens.insert(l.value(0).toString().trimmed());
    return itens;
}

QStringList ItensDoMenu()
{
    QStringList l;
    for (const char* i : {Item::Recepcao, Item::Distribuicao, Item::CentralMarcacao, Item::Agendamentos, Item::AgendaMedica,
                          Item::AgendaExame, Item::Transporte, Item::Beneficios, Item::Familia, Item::Vacinas,
                          Item::Preventivo, Item::Pacientes, Item::Consulta})
        l << QLatin1String(i);
    return l;
}

// MostraProntuario reads these columns by position: 0 is the date, 1 the FAA number and 2 to 7 the
// texts. A column added before the end shifts those indexes, and one added at the end also needs
// the loop bound there raised.
QString SQLTodosProntuarios()
{
    return QStringLiteral("select a.data, a.cod, c.pront, c.subjetivo, c.objetivo, c.exame, c.queixa, c.conduta "
                          "from consultanovo c join atendnovo a on a.cod = c.codrep where a.pac = ? "
                          "order by a.data desc, a.cod desc");
}

// Joins two sources into one list: bookings with item rows in centralagenda2 (origem 2) and
// bookings that carry their exam type themselves (origem 1). The caller binds four values in the
// order patient, date, patient, date. In a UNION the first SELECT names the columns and the second
// must match it in number and order, so a column added to one branch has to be added to the other.
QString SQLCentral(bool inclusiveData)
{
    const QString op = inclusiveData ? QStringLiteral(">=") : QStringLiteral(">");
    // %1 occurs twice and one arg() call fills both places, with the date column of the branch in
    // question. A date still to come gives AGUARDANDO whatever the flag says, and so does a past
    // date whose flag is neither S nor N.
    const QString comparecimento = QStringLiteral(
        "cast(trim(case when %1 <= current_date and c.comparecimento = 'S' then 'SIM' "
        "when %1 <= current_date and c.comparecimento = 'N' then 'NÃO' else 'AGUARDANDO' end) as varchar(10))");
    // These joins fit both branches because each one calls centralagenda c. The status text is
    // found in two steps: tab_tipo gives the code of the group named CENTRAL_STATUS, and tab_nome
    // gives the name of c.status within that group.
    const QString comum = QStringLiteral(
        " left join funcionarios f on f.cod = c.medicosol"
        " left join tab_tipo tt on upper(tt.nome) = 'CENTRAL_STATUS'"
        " left join tab_nome tn on tn.tab_tipo_cod = tt.cod and tn.cod = c.status");
    // Each arg() belongs to the literal right before it, so the first branch tests c2.datamarc and
    // the second c.data. The closing "order by 1 desc" sorts the combined rows by their date,
    // newest first.
    return QStringLiteral(
               "select c2.datamarc as dataenc, c2.horamarc as hora, ct.nome as tiponome, c2.quant, c2.valor, "
               "c2.quant * c2.valor as subtot, c.status, tn.nome as nomestatus, c2.obsv, cv.nome as nomeconv, "
               "cl.nome as nomelocal, coalesce(f.nome, c.nomesol) as nomesol, 2 as origem, %1 as comparecimento "
               "from centralagenda c join centralagenda2 c2 on c2.centralagenda_cod = c.cod "
               "left join centralconvenios cv on cv.cod = c2.convenio_cod "
               "left join centraltipo ct on ct.cod = c2.tipo_cod "
               "left join centrallocal cl on cl.cod = c2.local_cod")
               .arg(comparecimento.arg(QStringLiteral("c2.datamarc")))
        + comum + QStringLiteral(" where c.pac = ? and c2.datamarc ") + op
        + QStringLiteral(" ? union all "
                         "select c.data, c.horaconsulta, ct.nome, 0, 0, 0, c.status, tn.nome, c.obsv, cv.nome, "
                         "cl.nome, coalesce(f.nome, c.nomesol), 1, %1 "
                         "from centralagenda c join centraltipo ct on ct.cod = c.tipo "
                         "left join centralconvenios cv on cv.cod = c.convenio "
                         "left join centrallocal cl on cl.cod = c.local")
              .arg(comparecimento.arg(QStringLiteral("c.data")))
        + comum + QStringLiteral(" where c.pac = ? and c.data ") + op + QStringLiteral(" ? order by 1 desc");
}

// Follows the same rule as the CASE expression in SQLCentral, and the two have to change together.
// Today counts as passed: with hoje on the 10th, a booking of the 10th flagged S gives SIM, while
// one of the 11th with the same flag gives AGUARDANDO. An invalid date also gives AGUARDANDO.
QString TextoComparecimento(const QString& comparecimento, const QDate& data, const QDate& hoje)
{
    const bool passou = data.isValid() && data <= hoje;
    if (passou && comparecimento == QLatin1String("S")) return QStringLiteral("SIM");
    if (passou && comparecimento == QLatin1String("N")) return QStringLiteral("NÃO");
    return QStringLiteral("AGUARDANDO");
}

// Joins up to seven record texts, whose positions must match titulos. Each text kept is followed
// by a carriage return, and one more is added when the seventh text contributed nothing. For
// example {"PRONT:", "dor", ""} gives "dor" and two carriage returns: the first entry is a bare
// title and the third is empty.
QString TextoProntuario(const QStringList& textos)
{
    static const char* const titulos[] = {"PRONT:", "SUBJETIVO:", "OBJETIVO:", "EXAME:", "QUEIXA:", "CONDUTA:", "INTERNACAO:"};
    QString r;
    bool internacao = false;
    for (int i = 0; i < textos.size() && i < 7; ++i) {
        const QString t = textos[i].trimmed();
        // A section that holds nothing but its own title counts as empty. The comparison ignores
        // case and outer blanks, but the text appended below is the untrimmed one.
        if (t.isEmpty() || t.toUpper() == QLatin1String(titulos[i])) continue;
        r += textos[i] + QLatin1Char('\r');
        if (i == 6) internacao = true;
    }
    if (!internacao) r += QLatin1Char('\r');
    return r;
}

} // namespace HistoricoPaciente

namespace {

// The position in this array is the value of vacina_cal.tipo, 0 to 4, and the grid row is that
// value plus one. A new dose type needs the loops of 5 and the hidden row 6 in the vaccine methods
// changed as well.
const char* const kTitulosDose[] = {"1ª Dose", "2ª Dose", "3ª Dose", "1º Reforço", "2º Reforço"};
// This text doubles as a state marker: it stands in a cell whose dose exists in the calendar but
// has neither been given nor become overdue. TCelulaVacina compares against it exactly, and the
// applied text begins with "DATA: " with a blank, so the two cannot be confused.
const QString kDataVazia = QStringLiteral("DATA:__/__/____");
const QString kAtrasada = QStringLiteral("ATRASADA");

// A column drawn as the shell's mark picture: checked for the given value.
class TMarcaHistorico : public QStyledItemDelegate {
public:
    // The dataset is kept as a plain pointer and not owned here; it has to live as long as the
    // grid still paints.
    TMarcaHistorico(TClientDataSet* ds, const QString& campo, const QString& valor, QObject* parent)
        : QStyledItemDelegate(parent), m_ds(ds), m_campo(campo), m_valor(valor)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        painter->setBrush(option.state & QStyle::State_Selected ? option.palette.highlight() : option.palette.base());
        // Centres a mark 16 pixels high in the row: a row of 30 pixels moves the top down by 7.
        // The max() keeps a row lower than 16 pixels from pushing the mark above its own cell.
        QRect celula = option.rect;
        celula.setTop(option.rect.top() + std::max(0, (option.rect.height() - 16) / 2));
        TFuncaoConfig::DesenhaMarcaGrid(painter, celula, 0, 1, m_valor, m_campo, m_ds, index.row());
        painter->restore();
    }

private:
    TClientDataSet* m_ds;
    QString m_campo, m_valor;
};

// The vaccine grid's cells: colours by what the cell holds.
class TCelulaVacina : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The cell's state is read from its text, and the order of the tests matters. Headers are
    // settled first, so an empty or odd header is not coloured as a dose. An empty text then means
    // that the vaccine has no such dose, ATRASADA is written in red, and any text other than the
    // placeholder is an applied dose on blue.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString texto = index.data().toString();
        const QPalette& pal = option.palette;
        QColor fundo = pal.color(QPalette::Base);
        QColor cor = pal.color(QPalette::Text);
        if (index.row() == 0 || index.column() == 0) {
            fundo = pal.color(QPalette::Button);
        } else if (texto.isEmpty()) {
            fundo = QColor(0xC0, 0xDC, 0xC0);   // money green
            cor = pal.color(QPalette::HighlightedText);
        } else if (texto == kAtrasada) {
            cor = Qt::red;
        } else if (texto != kDataVazia) {
            fundo = QColor(0xF0, 0xCA, 0xA6);   // sky blue
        }
        // Brush, pen and other painter state are restored afterwards because the view uses the
        // same painter for the cells that follow.
        painter->save();
        painter->fillRect(option.rect, fundo);
        painter->setPen(cor);
        painter->drawText(option.rect.adjusted(3, 10, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, texto);
        painter->restore();
    }
};

QLineEdit* somenteLeitura(QWidget* parent, const char* nome)
{
    auto* e = componente<QLineEdit>(parent, nome);
    e->setReadOnly(true);
    return e;
}

QPlainTextEdit* memo(QWidget* parent, const char* nome)
{
    auto* m = componente<QPlainTextEdit>(parent, nome);
    m->setReadOnly(true);
    return m;
}

// Creates a dataset owned by the form, so it goes when the form does. Without dmConexao it is left
// with no connection, which still lets the window be built.
TClientDataSet* lista(QObject* owner, const char* nome)
{
    auto* ds = new TClientDataSet(owner, QLatin1String(nome));
    if (dmConexao) ds->SetConnection(&dmConexao->SQLConexao);
    return ds;
}

// Fields and titles are paired by position, so both lists need the same length and order. The
// model that Territorio::grade hands back is not needed here, since callers can reach it through
// the view.
QTableView* grade(QWidget* parent, const char* nome, TClientDataSet* ds, const QStringList& campos, const QStringList& titulos)
{
    TDataSetModel* modelo = nullptr;
    QTableView* g = Territorio::grade(parent, nome, ds, modelo, campos, titulos);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The grid's current row follows the dataset's cursor and moves it.
void ligaCursor(QTableView* g, TClientDataSet* ds)
{
    // Dataset records count from 1 and model rows from 0, hence the + 1: selecting row 2 moves to
    // record 3. The RecNo test ends the loop with cdsAtendFAAAfterScroll, which sets the grid's
    // row from the dataset. The selection model belongs to the model in place now, so a grid that
    // later gets another model has to be connected again.
    QObject::connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, g,
                     [ds](const QModelIndex& atual) {
                         if (atual.isValid() && ds->Active() && ds->RecNo() != atual.row() + 1)
                             ds->SetRecNo(atual.row() + 1);
                     });
}

// The label takes column coluna and the field the next one, with span widening the field alone.
// Two pairs on one row therefore start at columns 0 and 2, and a span of 3 from column 0 fills the
// same width.
void adicionaPar(QGridLayout* g, int linha, int coluna, const QString& titulo, QWidget* w, QWidget* parent, int span = 1)
{
    g->addWidget(rotulo(titulo, w, parent), linha, coluna);
    g->addWidget(w, linha, coluna + 1, 1, span);
}

} // namespace

// The order counts: the datasets must exist before montaTela binds grids and fields to them, and
// the widgets must exist before FormCreate selects a tab.
TfrmHistoricoPaciente::TfrmHistoricoPaciente(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmHistoricoPaciente"));
    setWindowTitle(QStringLiteral("Histórico do Paciente"));
    FormStyle = fsNormal;
    cdsFamilia = lista(this, "cdsFamilia");
    cdsAtendFAA = lista(this, "cdsAtendFAA");
    cdsProcedimentos = lista(this, "cdsProcedimentos");
    cdsDistribuicao = lista(this, "cdsDistribuicao");
    cdsAgendamMedico = lista(this, "cdsAgendamMedico");
    cdsAgendamExame = lista(this, "cdsAgendamExame");
    cdsCentral = lista(this, "cdsCentral");
    cdsTransporte = lista(this, "cdsTransporte");
    cdsBeneficio = lista(this, "cdsBeneficio");
    cdsContinuo = lista(this, "cdsContinuo");
    cdsPreventivo = lista(this, "cdsPreventivo");
    cdsAtestado = lista(this, "cdsAtestado");
    cdsReceita = lista(this, "cdsReceita");
    cdsReceitaMed = lista(this, "cdsReceitaMed");
    // BeforeOpen sets the command and its parameters at each opening, so a reopened list picks up
    // the patient and date of that moment. The five datasets without this hook (family,
    // procedures, certificates, prescriptions and their medicines) get their SQL from the method
    // that opens them.
    cdsAtendFAA->BeforeOpen = [this](TClientDataSet&) { cdsAtendFAABeforeOpen(); };
    cdsAtendFAA->AfterScroll = [this](TClientDataSet&) { cdsAtendFAAAfterScroll(); };
    cdsDistribuicao->BeforeOpen = [this](TClientDataSet&) { cdsDistribuicaoBeforeOpen(); };
    cdsAgendamMedico->BeforeOpen = [this](TClientDataSet&) { cdsAgendamMedicoBeforeOpen(); };
    cdsAgendamExame->BeforeOpen = [this](TClientDataSet&) { cdsAgendamExameBeforeOpen(); };
    cdsCentral->BeforeOpen = [this](TClientDataSet&) { cdsCentralBeforeOpen(); };
    cdsTransporte->BeforeOpen = [this](TClientDataSet&) { cdsTransporteBeforeOpen(); };
    cdsBeneficio->BeforeOpen = [this](TClientDataSet&) { cdsBeneficioBeforeOpen(); };
    cdsContinuo->BeforeOpen = [this](TClientDataSet&) { cdsContinuoBeforeOpen(); };
    cdsPreventivo->BeforeOpen = [this](TClientDataSet&) { cdsPreventivoBeforeOpen(); };
    // Moving to another prescription reloads its medicines. The list is also opened from
    // tbsAtestadoReceitaShow, which calls mostraReceita itself afterwards.
    cdsReceita->AfterScroll = [this](TClientDataSet&) { mostraReceita(); };
    montaTela();
    FormCreate();
}

// Builds every tab first and connects the signals last. Adding the first page to a tab widget
// already changes its current index, so connecting earlier would run the loading methods while
// later widgets are still unset pointers.
void TfrmHistoricoPaciente::montaTela()
{
    edtCodPac = componente<QLineEdit>(this, "edtCodPac");
    edtCodPac->setMaximumWidth(100);
    btnPesquisa = botao<QToolButton>(this, "btnPesquisa", QStringLiteral("..."));
    // Without focus on the button, a click on it does not by itself take the focus from edtCodPac,
    // so a half-typed code is not checked before the search opens.
    btnPesquisa->setFocusPolicy(Qt::NoFocus);
    edtNomePac = somenteLeitura(this, "edtNomePac");
    mskDataInicio = componente<QLineEdit>(this, "mskDataInicio");
    // In a Qt input mask each 9 demands a digit and the character after the semicolon is shown for
    // blanks. Completeness is not checked here; DataInicio and mskDataInicioExit deal with partial
    // dates.
    mskDataInicio->setInputMask(QStringLiteral("99/99/9999;_"));
    mskDataInicio->setMaximumWidth(100);
    edtIndice = somenteLeitura(this, "edtIndice");
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));
    pgcHistorico = componente<QTabWidget>(this, "pgcHistorico");

    // The order of these calls is the order of the tabs on screen. The rest of the class finds a
    // tab by its widget or object name and not by a fixed number, so tabs can be moved freely, but
    // the names used in FormShow must stay.
    auto novaAba = [this](const char* nome, const QString& titulo) {
        auto* w = componente<QWidget>(pgcHistorico, nome);
        pgcHistorico->addTab(w, titulo);
        return w;
    };

    // "Cadastrais"
    tbshtPessoais = novaAba("tbshtPessoais", QStringLiteral("Cadastrais"));
    {
        edtEndereco = somenteLeitura(tbshtPessoais, "edtEndereco");
        edtBairro = somenteLeitura(tbshtPessoais, "edtBairro");
        edtMunicipio = somenteLeitura(tbshtPessoais, "edtMunicipio");
        edtDoador = somenteLeitura(tbshtPessoais, "edtDoador");
        edtDoadorDesde = somenteLeitura(tbshtPessoais, "edtDoadorDesde");
        edtCartaoSus = somenteLeitura(tbshtPessoais, "edtCartaoSus");
        edtFone = somenteLeitura(tbshtPessoais, "edtFone");
        edtCelular = somenteLeitura(tbshtPessoais, "edtCelular");
        edtEmail = somenteLeitura(tbshtPessoais, "edtEmail");
        edtNascimento = somenteLeitura(tbshtPessoais, "edtNascimento");
        edtIdade = somenteLeitura(tbshtPessoais, "edtIdade");
        edtEscolaridade = somenteLeitura(tbshtPessoais, "edtEscolaridade");
        mmoObservacao = memo(tbshtPessoais, "mmoObservacao");
        auto* g = new QGridLayout(tbshtPessoais);
        adicionaPar(g, 0, 0, QStringLiteral("Endereço:"), edtEndereco, tbshtPessoais, 3);
        adicionaPar(g, 1, 0, QStringLiteral("Bairro:"), edtBairro, tbshtPessoais);
        adicionaPar(g, 1, 2, QStringLiteral("Município:"), edtMunicipio, tbshtPessoais);
        adicionaPar(g, 2, 0, QStringLiteral("Doador de Sangue:"), edtDoador, tbshtPessoais);
        adicionaPar(g, 2, 2, QStringLiteral("Desde:"), edtDoadorDesde, tbshtPessoais);
        adicionaPar(g, 3, 0, QStringLiteral("Cartão SUS:"), edtCartaoSus, tbshtPessoais);
        adicionaPar(g, 3, 2, QStringLiteral("Fone:"), edtFone, tbshtPessoais);
        adicionaPar(g, 4, 0, QStringLiteral("Celular:"), edtCelular, tbshtPessoais);
        adicionaPar(g, 4, 2, QStringLiteral("E-mail:"), edtEmail, tbshtPessoais);
        adicionaPar(g, 5, 0, QStringLiteral("Nascimento:"), edtNascimento, tbshtPessoais);
        adicionaPar(g, 5, 2, QStringLiteral("Idade:"), edtIdade, tbshtPessoais);
        adicionaPar(g, 6, 0, QStringLiteral("Escolaridade:"), edtEscolaridade, tbshtPessoais, 3);
        adicionaPar(g, 7, 0, QStringLiteral("Observação:"), mmoObservacao, tbshtPessoais, 3);
    }

    // "Familiares"
    tbshtFamilia = novaAba("tbshtFamilia", QStringLiteral("Familiares"));
    dbgrdFamilia = grade(tbshtFamilia, "dbgrdFamilia", cdsFamilia,
                         {QStringLiteral("CODPESSOA"), QStringLiteral("NOME_PACIENTES"), QStringLiteral("IDADE"),
                          QStringLiteral("DESCRICAO")},
                         {QStringLiteral("Pessoa"), QStringLiteral("Nome Pessoa"), QStringLiteral("Idade"),
                          QStringLiteral("Parentesco")});
    (new QVBoxLayout(tbshtFamilia))->addWidget(dbgrdFamilia);

    // "Consulta / FAA"
    tbshtConsultaFAA = novaAba("tbshtConsultaFAA", QStringLiteral("Consulta / FAA"));
    {
        QWidget* p = tbshtConsultaFAA;
        dbgrdAtendFAA = grade(p, "dbgrdAtendFAA", cdsAtendFAA,
                              {QStringLiteral("COD"), QStringLiteral("DATA"), QStringLiteral("NOMEMED")},
                              {QStringLiteral("Nro.FAA"), QStringLiteral("Data"), QStringLiteral("Profissional")});
        ligaCursor(dbgrdAtendFAA, cdsAtendFAA);
        auto* triagem = new QGroupBox(QStringLiteral(" Triagem "), p);
        // These fields are bound to the FAA list and change with its cursor. Their columns do not
        // appear in the grid, so they have to stay in the SELECT of cdsAtendFAABeforeOpen.
        auto campo = [&](const char* nome, const char* coluna) {
            QLineEdit* e = somenteLeitura(triagem, nome);
            DataBinding::bindEdit(e, cdsAtendFAA, QLatin1String(coluna));
            return e;
        };
        dbedtPressao1 = campo("dbedtPressao1", "PRESSAO1");
        dbedtPressao2 = campo("dbedtPressao2", "PRESSAO2");
        dbedtAltura = campo("dbedtAltura", "ALTURA");
        dbedtPeso = campo("dbedtPeso", "PESO");
        dbedtHGT = campo("dbedtHGT", "HGT");
        dbedtTemp = campo("dbedtTemp", "TEMP");
        dbedtCintura = campo("dbedtCintura", "CINTURA");
        // The PRANDIAL column is what the label "Freq. Cardíaca:" below presents.
        dbedtPrandial = campo("dbedtPrandial", "PRANDIAL");
        // This one is not bound to a column: cdsAtendFAAAfterScroll calculates it from PESO and
        // ALTURA for the current FAA.
        edtIMC = somenteLeitura(triagem, "edtIMC");
        auto* gt = new QGridLayout(triagem);
        adicionaPar(gt, 0, 0, QStringLiteral("Pressão:"), dbedtPressao1, triagem);
        adicionaPar(gt, 0, 2, QStringLiteral("x"), dbedtPressao2, triagem);
        adicionaPar(gt, 1, 0, QStringLiteral("Altura:"), dbedtAltura, triagem);
        adicionaPar(gt, 1, 2, QStringLiteral("Peso:"), dbedtPeso, triagem);
        adicionaPar(gt, 2, 0, QStringLiteral("HGT:"), dbedtHGT, triagem);
        adicionaPar(gt, 2, 2, QStringLiteral("Temp.:"), dbedtTemp, triagem);
        adicionaPar(gt, 3, 0, QStringLiteral("Cintura:"), dbedtCintura, triagem);
        adicionaPar(gt, 3, 2, QStringLiteral("Freq. Cardíaca:"), dbedtPrandial, triagem);
        adicionaPar(gt, 4, 0, QStringLiteral("IMC:"), edtIMC, triagem);
        btnGrafico = botao<QPushButton>(triagem, "btnGrafico", QStringLiteral("Gráfico"));
        gt->addWidget(btnGrafico, 4, 3);

        pgcConsulta = componente<QTabWidget>(p, "pgcConsulta");
        tbshtCons_Proced = componente<QWidget>(pgcConsulta, "tbshtCons_Proced");
        pgcConsulta->addTab(tbshtCons_Proced, QStringLiteral("Procedimentos"));
        dbedtEnfermeiro = somenteLeitura(tbshtCons_Proced, "dbedtEnfermeiro");
        DataBinding::bindEdit(dbedtEnfermeiro, cdsAtendFAA, QStringLiteral("NOMEENF"));
        dbedtMotivo = somenteLeitura(tbshtCons_Proced, "dbedtMotivo");
        DataBinding::bindEdit(dbedtMotivo, cdsAtendFAA, QStringLiteral("MOT"));
        dbmmoTriagem = memo(tbshtCons_Proced, "dbmmoTriagem");
        DataBinding::bindMemo(dbmmoTriagem, cdsAtendFAA, QStringLiteral("OBSV_TRIAGEM"));
        dbgrdProcedimentos = grade(tbshtCons_Proced, "dbgrdProcedimentos", cdsProcedimentos,
                                   {QStringLiteral("CODPROCED"), QStringLiteral("NOME"), QStringLiteral("CODCBO"),
                                    QStringLiteral("FUNC")},
                                   {QStringLiteral("Código"), QStringLiteral("Nome do Procedimento"), QStringLiteral("CBO"),
                                    QStringLiteral("Func.")});
        auto* gp = new QGridLayout(tbshtCons_Proced);
        adicionaPar(gp, 0, 0, QStringLiteral("Enfermeiro(a):"), dbedtEnfermeiro, tbshtCons_Proced);
        adicionaPar(gp, 1, 0, QStringLiteral("Motivo:"), dbedtMotivo, tbshtCons_Proced);
        adicionaPar(gp, 2, 0, QStringLiteral("Enfermagem:"), dbmmoTriagem, tbshtCons_Proced);
        gp->addWidget(dbgrdProcedimentos, 3, 0, 1, 2);

        tbshtCons_Pront = componente<QWidget>(pgcConsulta, "tbshtCons_Pront");
        pgcConsulta->addTab(tbshtCons_Pront, QStringLiteral("Prontuário"));
        mmoProntuario = memo(tbshtCons_Pront, "mmoProntuario");
        chkTodosPront = botao<QCheckBox>(tbshtCons_Pront, "chkTodosPront", QStringLiteral("Todos Prontuários"));
        auto* vp = new QVBoxLayout(tbshtCons_Pront);
        vp->addWidget(chkTodosPront);
        vp->addWidget(mmoProntuario);

        auto* g = new QGridLayout(p);
        g->addWidget(dbgrdAtendFAA, 0, 0);
        g->addWidget(triagem, 0, 1);
        g->addWidget(pgcConsulta, 1, 0, 1, 2);
    }

    // "Distribuição"
    tbshtDistrib = novaAba("tbshtDistrib", QStringLiteral("Distribuição"));
    {
        QWidget* p = tbshtDistrib;
        rbMedicamento = botao<QRadioButton>(p, "rbMedicamento", QStringLiteral("Medicamento"));
        rbMaterial = botao<QRadioButton>(p, "rbMaterial", QStringLiteral("Material"));
        // Sets the default before the click handlers are connected. The two buttons exclude each
        // other because they share a parent, so the code that picks the query needs to look at
        // rbMaterial alone.
        rbMedicamento->setChecked(true);
        // NOMEFUN sits at index 8, and tbshtDistribShow hides the column by that number. A column
        // inserted before it means changing the number there too.
        dbgrdDistribuicao = grade(p, "dbgrdDistribuicao", cdsDistribuicao,
                                  {QStringLiteral("DATA"), QStringLiteral("COD"), QStringLiteral("NOMEABR"),
                                   QStringLiteral("ALMO"), QStringLiteral("QTD"), QStringLiteral("LOTE"),
                                   QStringLiteral("DISTRIB"), QStringLiteral("DIAS"), QStringLiteral("NOMEFUN")},
                                  {QStringLiteral("Data"), QStringLiteral("Código"),
                                   QStringLiteral("Descrição do Item distribuido"), QStringLiteral("Almox."),
                                   QStringLiteral("Quant."), QStringLiteral("Lote"), QStringLiteral("Distribuição"),
                                   QStringLiteral("Dias"), QStringLiteral("Médico")});
        ligaCursor(dbgrdDistribuicao, cdsDistribuicao);
        // Bound to the same list as the grid, so both queries in cdsDistribuicaoBeforeOpen have to
        // supply these columns, even where one has nothing to put in them.
        auto ligado = [&](const char* nome, const char* coluna) {
            QLineEdit* e = somenteLeitura(p, nome);
            DataBinding::bindEdit(e, cdsDistribuicao, QLatin1String(coluna));
            return e;
        };
        dbedtUsuario = ligado("dbedtUsuario", "NOMEUSU");
        dbedtAlmoxarifado = ligado("dbedtAlmoxarifado", "NOME_ALMOXARIFADO");
        dbedtPrescritor = ligado("dbedtPrescritor", "NOMEFUN");
        dbedtObs = ligado("dbedtObs", "OBS");
        auto* g = new QGridLayout(p);
        auto* tipo = new QHBoxLayout;
        tipo->addWidget(rbMedicamento);
        tipo->addWidget(rbMaterial);
        tipo->addStretch();
        g->addLayout(tipo, 0, 0, 1, 4);
        g->addWidget(dbgrdDistribuicao, 1, 0, 1, 4);
        adicionaPar(g, 2, 0, QStringLiteral("Usuário:"), dbedtUsuario, p);
        adicionaPar(g, 2, 2, QStringLiteral("Almoxarifado:"), dbedtAlmoxarifado, p);
        adicionaPar(g, 3, 0, QStringLiteral("Prescritor:"), dbedtPrescritor, p);
        adicionaPar(g, 3, 2, QStringLiteral("Obs.:"), dbedtObs, p);
    }

    // "Agendamentos"
    tbshtAgendam = novaAba("tbshtAgendam", QStringLiteral("Agendamentos"));
    {
        QWidget* p = tbshtAgendam;
        dbgrdAgendamMedico = grade(p, "dbgrdAgendamMedico", cdsAgendamMedico,
                                   {QStringLiteral("DATA"), QStringLiteral("NOMEFUNC"), QStringLiteral("NOMEESP"),
                                    QStringLiteral("STATUS")},
                                   {QStringLiteral("Data"), QStringLiteral("Nome do Médico"), QStringLiteral("Especialidade"),
                                    QStringLiteral("Comp.")});
        // The delegate is attached by position: 3 is STATUS in the field list above, drawn as a
        // mark when it holds SIM. A view does not take ownership of a delegate, so the grid is
        // passed as parent to have it deleted along with the grid.
        dbgrdAgendamMedico->setItemDelegateForColumn(
            3, new TMarcaHistorico(cdsAgendamMedico, QStringLiteral("STATUS"), QStringLiteral("SIM"), dbgrdAgendamMedico));
        lblAgendamMedico = rotulo(QStringLiteral("Agendamentos Médicos"), dbgrdAgendamMedico, p,
                                  QStringLiteral("lblAgendamMedico"));
        dbgrdAgendamExame = grade(p, "dbgrdAgendamExame", cdsAgendamExame,
                                  {QStringLiteral("DATA"), QStringLiteral("SOLICITACAO"), QStringLiteral("NOME"),
                                   QStringLiteral("DESCRICAO")},
                                  {QStringLiteral("Data"), QStringLiteral("Solicitação"), QStringLiteral("Local do Exame"),
                                   QStringLiteral("Descrição do Exame")});
        lblAgendamExame = rotulo(QStringLiteral("Agendamentos de Exames"), dbgrdAgendamExame, p,
                                 QStringLiteral("lblAgendamExame"));
        auto* v = new QVBoxLayout(p);
        v->addWidget(lblAgendamMedico);
        v->addWidget(dbgrdAgendamMedico);
        v->addWidget(lblAgendamExame);
        v->addWidget(dbgrdAgendamExame);
    }

    // "Central de Marcação"
    tbshtCentral = novaAba("tbshtCentral", QStringLiteral("Central de Marcação"));
    {
        QWidget* p = tbshtCentral;
        dbgrdCentral = grade(p, "dbgrdCentral", cdsCentral,
                             {QStringLiteral("DATAENC"), QStringLiteral("HORA"), QStringLiteral("TIPONOME"),
                              QStringLiteral("QUANT"), QStringLiteral("VALOR"), QStringLiteral("SUBTOT"),
                              QStringLiteral("STATUS"), QStringLiteral("COMPARECIMENTO")},
                             {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Nome do exame"),
                              QStringLiteral("Qtde."), QStringLiteral("Valor"), QStringLiteral("Subtotal"),
                              QStringLiteral("Não"), QStringLiteral("Compareceu")});
        // Column 6 is STATUS, shown under the title "Não" and checked for the value 4.
        // COMPARECIMENTO next to it is plain text that the query has already worked out.
        dbgrdCentral->setItemDelegateForColumn(
            6, new TMarcaHistorico(cdsCentral, QStringLiteral("STATUS"), QStringLiteral("4"), dbgrdCentral));
        ligaCursor(dbgrdCentral, cdsCentral);
        dbedtConvenio = somenteLeitura(p, "dbedtConvenio");
        DataBinding::bindEdit(dbedtConvenio, cdsCentral, QStringLiteral("NOMECONV"));
        dbedtLocal = somenteLeitura(p, "dbedtLocal");
        DataBinding::bindEdit(dbedtLocal, cdsCentral, QStringLiteral("NOMELOCAL"));
        dbmmoObsCentral = memo(p, "dbmmoObsCentral");
        dbmmoObsCentral->setMaximumHeight(60);
        DataBinding::bindMemo(dbmmoObsCentral, cdsCentral, QStringLiteral("OBSV"));
        auto* g = new QGridLayout(p);
        g->addWidget(dbgrdCentral, 0, 0, 1, 4);
        adicionaPar(g, 1, 0, QStringLiteral("Convênio:"), dbedtConvenio, p);
        adicionaPar(g, 1, 2, QStringLiteral("Local:"), dbedtLocal, p);
        adicionaPar(g, 2, 0, QStringLiteral("Observação:"), dbmmoObsCentral, p, 3);
    }

    // "Transporte" and the benefits
    tbshtTranBen = novaAba("tbshtTranBen", QStringLiteral("Transporte"));
    {
        QWidget* p = tbshtTranBen;
        dbgrdTransporte = grade(p, "dbgrdTransporte", cdsTransporte,
                                {QStringLiteral("DATASAIDA"), QStringLiteral("NOMEDEST"), QStringLiteral("MOTIVO"),
                                 QStringLiteral("LOCALCHEGADA")},
                                {QStringLiteral("Dt.Saída"), QStringLiteral("Destino"), QStringLiteral("Motivo"),
                                 QStringLiteral("Local de Chegada")});
        ligaCursor(dbgrdTransporte, cdsTransporte);
        lblTransporte = rotulo(QStringLiteral("Transporte"), dbgrdTransporte, p, QStringLiteral("lblTransporte"));
        dbedtMotorista = somenteLeitura(p, "dbedtMotorista");
        DataBinding::bindEdit(dbedtMotorista, cdsTransporte, QStringLiteral("NOMEMOTORISTA"));
        dbedtVeiculo = somenteLeitura(p, "dbedtVeiculo");
        DataBinding::bindEdit(dbedtVeiculo, cdsTransporte, QStringLiteral("NOMEVEICULO"));
        // The benefits share this tab with the transport list. tbshtTranBenShow loads both, as a
        // page that is already current raises no currentChanged of its own.
        pgcBeneficio = componente<QTabWidget>(p, "pgcBeneficio");
        tsBeneficio = componente<QWidget>(pgcBeneficio, "tsBeneficio");
        pgcBeneficio->addTab(tsBeneficio, QStringLiteral("Benefício"));
        dbgrdBeneficio = grade(tsBeneficio, "dbgrdBeneficio", cdsBeneficio,
                               {QStringLiteral("DATA_SOLICITACAO"), QStringLiteral("DESCRICAO"),
                                QStringLiteral("VALOR_AUTORIZADO"), QStringLiteral("VALOR_SOLICITADO")},
                               {QStringLiteral("Dt.Solicitação"), QStringLiteral("Descrição do Benefício"),
                                QStringLiteral("Valor Autorizado"), QStringLiteral("Valor Solicitado")});
        (new QVBoxLayout(tsBeneficio))->addWidget(dbgrdBeneficio);
        auto* g = new QGridLayout(p);
        g->addWidget(lblTransporte, 0, 0, 1, 4);
        g->addWidget(dbgrdTransporte, 1, 0, 1, 4);
        adicionaPar(g, 2, 0, QStringLiteral("Motorista:"), dbedtMotorista, p);
        adicionaPar(g, 2, 2, QStringLiteral("Veículo:"), dbedtVeiculo, p);
        g->addWidget(pgcBeneficio, 3, 0, 1, 4);
    }

    // "Vacinas"
    tbshtVacinas = novaAba("tbshtVacinas", QStringLiteral("Vacinas"));
    stgrdVacina = componente<QTableWidget>(tbshtVacinas, "stgrdVacina");
    stgrdVacina->horizontalHeader()->hide();
    stgrdVacina->verticalHeader()->hide();
    // The cells are texts put together by the vaccine methods and are never read back into the
    // database, so editing is switched off.
    stgrdVacina->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One delegate serves the whole table, headers included, which is why the built-in headers are
    // hidden and row 0 and column 0 take their place.
    stgrdVacina->setItemDelegate(new TCelulaVacina(stgrdVacina));
    (new QVBoxLayout(tbshtVacinas))->addWidget(stgrdVacina);

    // "Programa / Contínuo / Alergia / Doença"
    tbshtProgDoe = novaAba("tbshtProgDoe", QStringLiteral("Programa / Contínuo / Alergia / Doença"));
    {
        QWidget* p = tbshtProgDoe;
        lstProgramas = componente<QListWidget>(p, "lstProgramas");
        lstAlergias = componente<QListWidget>(p, "lstAlergias");
        lstDoencas = componente<QListWidget>(p, "lstDoencas");
        dbgrdContinuo = grade(p, "dbgrdContinuo", cdsContinuo,
                              {QStringLiteral("NOMEABR"), QStringLiteral("QUANT"), QStringLiteral("VEZESDIA"),
                               QStringLiteral("FREQ")},
                              {QStringLiteral("Medicamento"), QStringLiteral("Quant"), QStringLiteral("Dias"),
                               QStringLiteral("Posologia")});
        auto* g = new QGridLayout(p);
        g->addWidget(rotulo(QStringLiteral("Programas"), lstProgramas, p), 0, 0);
        g->addWidget(rotulo(QStringLiteral("Alergias"), lstAlergias, p), 0, 1);
        g->addWidget(rotulo(QStringLiteral("Doenças"), lstDoencas, p), 0, 2);
        g->addWidget(lstProgramas, 1, 0);
        g->addWidget(lstAlergias, 1, 1);
        g->addWidget(lstDoencas, 1, 2);
        g->addWidget(rotulo(QStringLiteral("Uso Contínuo"), dbgrdContinuo, p), 2, 0, 1, 3);
        g->addWidget(dbgrdContinuo, 3, 0, 1, 3);
    }

    // "Preventivo"
    tbshtPreventivo = novaAba("tbshtPreventivo", QStringLiteral("Preventivo"));
    {
        QWidget* p = tbshtPreventivo;
        dbgrdPreventivo = grade(p, "dbgrdPreventivo", cdsPreventivo,
                                {QStringLiteral("DTEXAME"), QStringLiteral("HREXAME"), QStringLiteral("RESULTADO"),
                                 QStringLiteral("NOMEFUN"), QStringLiteral("DTPROX"), QStringLiteral("UNID")},
                                {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Resultado"),
                                 QStringLiteral("Nome do Profissional"), QStringLiteral("Próx.Ex."),
                                 QStringLiteral("Unidade")});
        ligaCursor(dbgrdPreventivo, cdsPreventivo);
        dbmmoPront = memo(p, "dbmmoPront");
        // PRONT is selected for this memo and is not a grid column; moving through the grid
        // changes the text through the dataset's cursor.
        DataBinding::bindMemo(dbmmoPront, cdsPreventivo, QStringLiteral("PRONT"));
        auto* v = new QVBoxLayout(p);
        v->addWidget(dbgrdPreventivo);
        v->addWidget(rotulo(QStringLiteral("Prontuário do exame"), dbmmoPront, p));
        v->addWidget(dbmmoPront);
    }

    // "Atestados/Receitas"
    tbsAtestadoReceita = novaAba("tbsAtestadoReceita", QStringLiteral("Atestados/Receitas"));
    {
        QWidget* p = tbsAtestadoReceita;
        dbgrdAtestado = grade(p, "dbgrdAtestado", cdsAtestado, {QStringLiteral("COD"), QStringLiteral("DATA")},
                              {QStringLiteral("Código Consulta"), QStringLiteral("Data")});
        ligaCursor(dbgrdAtestado, cdsAtestado);
        dbmmoAtestado = memo(p, "dbmmoAtestado");
        DataBinding::bindMemo(dbmmoAtestado, cdsAtestado, QStringLiteral("CORPO"));
        dbgrdReceita = grade(p, "dbgrdReceita", cdsReceita,
                             {QStringLiteral("NOME"), QStringLiteral("DTELAB"), QStringLiteral("DTRETIR"),
                              QStringLiteral("VALID")},
                             {QStringLiteral("Tipo de Receita"), QStringLiteral("Dt.Elabor."), QStringLiteral("Dtl.Retir."),
                              QStringLiteral("Valid.")});
        ligaCursor(dbgrdReceita, cdsReceita);
        dbgrdReceitaMed = grade(p, "dbgrdReceitaMed", cdsReceitaMed,
                                {QStringLiteral("NOMEABR"), QStringLiteral("QT"), QStringLiteral("POSO"),
                                 QStringLiteral("DIAS")},
                                {QStringLiteral("Descrição do Medicamento"), QStringLiteral("Qtdd"),
                                 QStringLiteral("Posologia"), QStringLiteral("Dias")});
        auto* g = new QGridLayout(p);
        g->addWidget(rotulo(QStringLiteral("Atestados"), dbgrdAtestado, p), 0, 0);
        g->addWidget(dbgrdAtestado, 1, 0);
        g->addWidget(dbmmoAtestado, 1, 1);
        g->addWidget(rotulo(QStringLiteral("Receitas"), dbgrdReceita, p), 2, 0);
        g->addWidget(dbgrdReceita, 3, 0);
        g->addWidget(dbgrdReceitaMed, 3, 1);
    }

    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(QStringLiteral("Paciente:"), edtCodPac, this));
    topo->addWidget(edtCodPac);
    topo->addWidget(btnPesquisa);
    topo->addWidget(edtNomePac, 1);
    topo->addWidget(rotulo(QStringLiteral("Data Início:"), mskDataInicio, this));
    topo->addWidget(mskDataInicio);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(pgcHistorico, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(edtIndice);
    rodape->addStretch();
    rodape->addWidget(btnImprimir);
    rodape->addWidget(btnFechar);
    principal->addLayout(rodape);

    // The filter gives these two fields what plain signals do not offer here: a look at keys
    // before the field handles them and a notice when the focus really leaves.
    edtCodPac->installEventFilter(this);
    mskDataInicio->installEventFilter(this);
    connect(btnPesquisa, &QToolButton::clicked, this, &TfrmHistoricoPaciente::btnPesquisaClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmHistoricoPaciente::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmHistoricoPaciente::btnFecharClick);
    connect(btnGrafico, &QPushButton::clicked, this, &TfrmHistoricoPaciente::btnGraficoClick);
    // clicked reports the user's action and is not raised by setChecked, so code may set this box
    // or the radio buttons without starting a query.
    connect(chkTodosPront, &QCheckBox::clicked, this, &TfrmHistoricoPaciente::chkTodosProntClick);
    connect(rbMedicamento, &QRadioButton::clicked, this, &TfrmHistoricoPaciente::rgTipoDistrClick);
    connect(rbMaterial, &QRadioButton::clicked, this, &TfrmHistoricoPaciente::rgTipoDistrClick);
    connect(pgcHistorico, &QTabWidget::currentChanged, this, &TfrmHistoricoPaciente::mostraAba);
    // The handler compares widgets, so it keeps working if a page is added or the two change
    // places.
    connect(pgcConsulta, &QTabWidget::currentChanged, this, [this](int i) {
        if (pgcConsulta->widget(i) == tbshtCons_Proced)
            tbshtCons_ProcedShow();
        else if (pgcConsulta->widget(i) == tbshtCons_Pront)
            tbshtCons_ProntShow();
    });
    connect(pgcBeneficio, &QTabWidget::currentChanged, this, [this](int) { tsBeneficioShow(); });
}

void TfrmHistoricoPaciente::FormCreate()
{
    // -1 stands for no patient chosen. tbshtVacinasShow tests for a negative code, and the other
    // queries simply bind it.
    CodigoPaciente = -1;
    // montaTela has already connected currentChanged to mostraAba, so a change of tab here would
    // start loading before any patient is known.
    const QSignalBlocker b(pgcHistorico);
    pgcHistorico->setCurrentWidget(tbshtPessoais);
}

void TfrmHistoricoPaciente::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    resize(765, 530);
    edtIndice->clear();
    // The default range starts on 1 January ten years before the session's year: a session in 2024
    // gives 01/01/2014.
    mskDataInicio->setText(QStringLiteral("01/01/") + QString::number(TFuncaoGeral::DataSessao().year() - 10));
    // Has to come before the tab is chosen below, because that choice skips a tab the permissions
    // have hidden.
    aplicaPermissoes();
    const QString contexto = dmConexao ? dmConexao->ChaveHistorico : QString();
    if (!contexto.isEmpty()) {
        // The context is a four-character prefix followed by the patient's code. "FAA-123" selects
        // tbshtConsultaFAA and loads patient 123; a prefix missing from the map leaves the current
        // tab as it is but still loads the patient.
        const QString codigo = contexto.mid(4);
        edtCodPac->setText(codigo);
        CodigoPaciente = TFuncaoGeral::ValorPadrao(codigo, QStringLiteral("-1")).toLongLong();
        static const QMap<QString, QString> abas = {{QStringLiteral("FAA-"), QStringLiteral("tbshtConsultaFAA")},
                                                    {QStringLiteral("DIS-"), QStringLiteral("tbshtDistrib")},
                                                    {QStringLiteral("AGE-"), QStringLiteral("tbshtAgendam")},
                                                    {QStringLiteral("CTM-"), QStringLiteral("tbshtCentral")},
                                                    {QStringLiteral("XPR-"), QStringLiteral("tbshtPreventivo")}};
        const QString aba = abas.value(contexto.left(4));
        if (!aba.isEmpty()) {
            QWidget* w = pgcHistorico->findChild<QWidget*>(aba);
            const int i = pgcHistorico->indexOf(w);
            if (i >= 0 && pgcHistorico->isTabVisible(i)) {
                // Blocked so that the tab is not loaded twice: edtCodPacExit below checks the
                // patient first and then loads whichever tab is active.
                const QSignalBlocker b(pgcHistorico);
                pgcHistorico->setCurrentIndex(i);
            }
        }
        // Leaving the code loads the patient.
        edtCodPacExit();
        FocaControle(mskDataInicio);
    } else {
        FocaControle(edtCodPac);
    }
}

// Tabs and parts of tabs the user's blocked menu items leave out.
void TfrmHistoricoPaciente::aplicaPermissoes()
{
    // The set is kept in a member because btnImprimirClick hands it to the report, which turns off
    // its sections from the same list.
    Bloqueados = HistoricoPaciente::ItensBloqueados(dmGeral ? dmGeral->CodigoUsuario : QString());
    const auto b = [this](const char* item) { return Bloqueados.contains(QLatin1String(item)); };
    using namespace HistoricoPaciente;
    // This item hides no tab. It empties the programme, allergy and disease lists in preencheLista
    // and the continuous medicines in cdsContinuoBeforeOpen.
    PacientesBloqueado = b(Item::Pacientes);
    if (b(Item::Recepcao)) escondeAba(tbshtConsultaFAA);
    if (b(Item::Distribuicao)) escondeAba(tbshtDistrib);
    if (b(Item::CentralMarcacao)) escondeAba(tbshtCentral);
    if (b(Item::Familia)) escondeAba(tbshtFamilia);
    if (b(Item::Vacinas)) escondeAba(tbshtVacinas);
    if (b(Item::Preventivo)) escondeAba(tbshtPreventivo);
    const bool medico = b(Item::AgendaMedica);
    const bool exame = b(Item::AgendaExame);
    // The tab holds two independent lists, so each half disappears with its own item and the other
    // stays usable.
    lblAgendamMedico->setVisible(!medico);
    dbgrdAgendamMedico->setVisible(!medico);
    lblAgendamExame->setVisible(!exame);
    dbgrdAgendamExame->setVisible(!exame);
    // The whole tab goes when its general item is blocked, or when both halves are and it would be
    // left empty.
    if (b(Item::Agendamentos) || (medico && exame)) escondeAba(tbshtAgendam);
    const bool transporte = b(Item::Transporte);
    const bool beneficio = b(Item::Beneficios);
    lblTransporte->setVisible(!transporte);
    dbgrdTransporte->setVisible(!transporte);
    dbedtMotorista->setVisible(!transporte);
    dbedtVeiculo->setVisible(!transporte);
    dbgrdBeneficio->setVisible(!beneficio);
    // Transport and benefits have separate items, so the shared tab is hidden when neither part is
    // left to show.
    if (transporte && beneficio) escondeAba(tbshtTranBen);
    // The consultation record is shown only by the parameter and to whom may consult.
    const bool prontuario = !b(Item::Consulta)
        && TFuncaoConfig::LeConfigAux(QStringLiteral("Prontuario_F11"), QStringLiteral("F")) == QLatin1String("S");
    // Changes the visibility alone: the page stays in the tab widget, so indexOf still finds it
    // and a later call can show it again.
    pgcConsulta->setTabVisible(pgcConsulta->indexOf(tbshtCons_Pront), prontuario);
}

// Hides a tab and, if it is still the current one, moves to the first visible tab. tbshtPessoais
// is never passed here, so such a tab exists. An unknown widget gives index -1 and nothing
// happens.
void TfrmHistoricoPaciente::escondeAba(QWidget* aba)
{
    const int i = pgcHistorico->indexOf(aba);
    if (i < 0) return;
    pgcHistorico->setTabVisible(i, false);
    if (pgcHistorico->currentIndex() == i) {
        // The move must not load anything yet; FormShow starts the loading itself once a patient
        // is set.
        const QSignalBlocker b(pgcHistorico);
        for (int j = 0; j < pgcHistorico->count(); ++j)
            if (pgcHistorico->isTabVisible(j)) {
                pgcHistorico->setCurrentIndex(j);
                break;
            }
    }
}

// Turns every kind of bad input, including an exception from the conversion, into an invalid
// QDate, so callers need just isValid(). The list queries compare with ">", so a row dated exactly
// on the start date is left out: with 01/01/2014 the first day listed is 02/01/2014.
QDate TfrmHistoricoPaciente::DataInicio() const
{
    const QString t = mskDataInicio->text();
    if (!TFuncaoGeral::DataValida(t)) return QDate();
    try {
        return TFuncaoGeral::TextoParaData(t);
    } catch (...) {
        return QDate();
    }
}

// The one place that links a tab to its loading method; a new tab needs a branch here or it stays
// empty. It serves both the user's selection and recarregaAbaAtiva. An index of -1 yields a null
// widget, which matches no branch.
void TfrmHistoricoPaciente::mostraAba(int indice)
{
    QWidget* w = pgcHistorico->widget(indice);
    if (w == tbshtPessoais) tbshtPessoaisShow();
    else if (w == tbshtFamilia) tbshtFamiliaShow();
    else if (w == tbshtConsultaFAA) tbshtConsultaFAAShow();
    else if (w == tbshtDistrib) tbshtDistribShow();
    else if (w == tbshtAgendam) tbshtAgendamShow();
    else if (w == tbshtCentral) tbshtCentralShow();
    else if (w == tbshtTranBen) tbshtTranBenShow();
    else if (w == tbshtVacinas) tbshtVacinasShow();
    else if (w == tbshtProgDoe) tbshtProgDoeShow();
    else if (w == tbshtPreventivo) tbshtPreventivoShow();
    else if (w == tbsAtestadoReceita) tbsAtestadoReceitaShow();
}

// Reloading the visible tab is enough after a change of patient or date, as each other tab runs
// its query again when it is selected.
void TfrmHistoricoPaciente::recarregaAbaAtiva() { mostraAba(pgcHistorico->currentIndex()); }

// Closing first matters: the dataset has to go through a real opening for BeforeOpen to rebuild
// the query with the current patient and date.
void TfrmHistoricoPaciente::abreLista(TClientDataSet* ds)
{
    ds->Close();
    ds->Open();
}

// ---------------------------------------------------------------- patient and start date

void TfrmHistoricoPaciente::edtCodPacExit()
{
    // The name is cleared before any check because an empty name is the sign for "no valid
    // patient" that tbshtPessoaisShow and btnImprimirClick look at.
    edtNomePac->clear();
    const QString codigo = edtCodPac->text().trimmed();
    if (codigo.isEmpty()) return;
    bool ok = false;
    const qint64 pac = codigo.toLongLong(&ok);
    // The database is asked just when the text is a number. Both a bad number and an unknown code
    // therefore end in the same invalid variant and the same message.
    const QVariant nome = ok ? Conexao()->selectValue(
                                   QStringLiteral("select nome_pacientes from pacientes where codi_pacientes = ?"), {pac})
                             : QVariant();
    if (!nome.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente inválido"), edtCodPac);
        return;
    }
    edtNomePac->setText(nome.toString());
    CodigoPaciente = pac;
    // The birth date in m_nascimento still belongs to the former patient. Resetting the flag makes
    // tbshtVacinasShow fetch it again even if the registration tab is never opened.
    m_pessoaisCarregados = false;
    recarregaAbaAtiva();
}

void TfrmHistoricoPaciente::edtCodPacKeyDown(int& Key)
{
    if (Key == Qt::Key_F2) {
        btnPesquisaClick();
        Key = 0;
    }
}

void TfrmHistoricoPaciente::btnPesquisaClick()
{
    TfrmPesquisaPacientes pesquisa(this);
    QString codigo;
    pesquisa.Pesquisa(codigo);
    // An empty code means that nobody was chosen, and the patient on screen stays.
    if (codigo.isEmpty()) return;
    edtCodPac->setText(codigo);
    // Setting the text by code does not move the focus, so the check and the loading are started
    // by hand.
    edtCodPacExit();
    FocaControle(mskDataInicio);
}

void TfrmHistoricoPaciente::mskDataInicioExit()
{
    const QString t = mskDataInicio->text();
    // An empty date passes without a message and without a reload, so the lists on screen stay as
    // they were. A partial or impossible date is reported, and a valid one reloads the active tab.
    if (TFuncaoGeral::DataVazia(t)) return;
    if (!DataInicio().isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data inválida"), mskDataInicio);
        return;
    }
    recarregaAbaAtiva();
}

// Key presses in the code field can be swallowed here by returning true. Focus changes are always
// passed on to the base class after the exit method has run, since the field needs them itself to
// drop its cursor.
bool TfrmHistoricoPaciente::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtCodPac) {
        if (event->type() == QEvent::KeyPress) {
            if (RepassaTecla(event, [this](int& t) { edtCodPacKeyDown(t); },
                             [](QChar& c) {
                                 // Refuses printable characters other than digits. Control
                                 // characters such as backspace are not printable and get through,
                                 // so the field can still be corrected.
                                 if (c.isPrint() && !c.isDigit()) c = QChar();
                             }))
                return true;
        } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
            edtCodPacExit();
        }
    } else if (watched == mskDataInicio && event->type() == QEvent::FocusOut && SaidaReal(event)) {
        mskDataInicioExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- tabs

void TfrmHistoricoPaciente::tbshtPessoaisShow()
{
    // Everything is emptied first, so no value of the former patient remains when the method
    // returns early below.
    for (QLineEdit* e : {edtEndereco, edtBairro, edtMunicipio, edtDoador, edtDoadorDesde, edtCartaoSus, edtFone,
                         edtCelular, edtEmail, edtNascimento, edtIdade, edtEscolaridade})
        e->clear();
    mmoObservacao->clear();
    m_nascimento = QDate();
    // Set even if no row is found later. The flag means "tried for this patient", which spares
    // tbshtVacinasShow a repeated query until edtCodPacExit resets it.
    m_pessoaisCarregados = true;
    if (edtNomePac->text().isEmpty()) return;
    // The values are read by position, p[0] to p[16], so new columns belong at the end. Left joins
    // keep a patient whose street, district or city is not registered. The city code is cast to
    // text because the patient's row is compared with it as text.
    const auto l = Conexao()->select(
        QStringLiteral("select p.codi_ruas, r.nome_ruas, p.nume_pacientes, p.comp_pacientes, p.codi_bairros, "
                       "b.nome_bairros, p.codi_cidades, c.nome_cidades, p.doador, p.dtdoador, p.nsus, p.fone_pacientes, "
                       "p.escolar_cod, p.nasc_pacientes, p.fone2, p.obse_pacientes, p.email from pacientes p "
                       "left join ruas r on r.codi_ruas = p.codi_ruas "
                       "left join bairros b on b.codi_bairros = p.codi_bairros "
                       "left join cidades c on cast(c.codi_cidades as varchar(7)) = p.codi_cidades "
                       "where p.codi_pacientes = ?"),
        {CodigoPaciente});
    if (l.isEmpty()) return;
    const QVariantList& p = l.first();
    // Street code, name, number and complement give, for instance, "7 - Rua A, 120/B". The
    // separators stay when a part is empty.
    edtEndereco->setText(p[0].toString() + QStringLiteral(" - ") + p[1].toString() + QStringLiteral(", ") + p[2].toString()
                         + QStringLiteral("/") + p[3].toString());
    edtBairro->setText(p[5].toString());
    edtMunicipio->setText(p[7].toString());
    // Anything other than S, a null included, is shown as "Não".
    edtDoador->setText(p[8].toString().trimmed() == QLatin1String("S") ? QStringLiteral("Sim") : QStringLiteral("Não"));
    edtDoadorDesde->setText(TFuncaoGeral::FormataData(p[9].toDate()));
    edtCartaoSus->setText(p[10].toString());
    edtFone->setText(p[11].toString());
    edtEscolaridade->setText(TFuncaoConfig::NomeTabNome(QStringLiteral("ESCOLARIDADE"), p[12].toString(), QString()));
    // Kept in a member because tbshtVacinasShow works out overdue doses from it.
    m_nascimento = p[13].toDate();
    edtNascimento->setText(TFuncaoGeral::FormataData(m_nascimento));
    TFuncaoGeral::MostraIdade(edtIdade, m_nascimento, TFuncaoGeral::DataSessao());
    edtCelular->setText(p[14].toString());
    mmoObservacao->setPlainText(p[15].toString());
    edtEmail->setText(p[16].toString());
}

void TfrmHistoricoPaciente::tbshtFamiliaShow()
{
    // A person could be listed in more than one family; "first 1" settles on a single row, and the
    // tab shows the members of that family.
    const QVariant familia = Conexao()->selectValue(
        QStringLiteral("select first 1 codfamilia from familia2 where codpessoa = ?"), {CodigoPaciente});
    cdsFamilia->Close();
    // The age is the number of days since birth divided by 365, so 7300 days give 20. The last
    // condition leaves the patient out of the list of relatives, and the left joins keep a
    // relative whose kinship code has no name.
    cdsFamilia->CommandText = QStringLiteral(
        "select f.codpessoa, p.nome_pacientes, cast((current_date - p.nasc_pacientes) / 365 as integer) as idade, "
        "tn.nome as descricao from familia2 f join pacientes p on p.codi_pacientes = f.codpessoa "
        "left join tab_tipo tt on upper(tt.nome) = 'PARENTESCO' "
        "left join tab_nome tn on tn.tab_tipo_cod = tt.cod and tn.cod = f.parentesco "
        "where f.codfamilia = ? and f.codpessoa <> ? order by p.nome_pacientes");
    // A patient without a family binds -1, so the grid opens with its columns and no relatives
    // instead of keeping the former list.
    cdsFamilia->SetParams({familia.isValid() ? familia.toLongLong() : qint64(-1), CodigoPaciente});
    cdsFamilia->Open();
}

// The employees' table is joined twice, as m for a.med and as e for a.enferm, and both joins are
// left joins so that an FAA lacking either is still listed. The newest FAA comes first and becomes
// the current row after opening.
void TfrmHistoricoPaciente::cdsAtendFAABeforeOpen()
{
    cdsAtendFAA->CommandText = QStringLiteral(
        "select a.cod, a.data, m.nome as nomemed, e.nome as nomeenf, a.mot, a.obsv_triagem, a.peso, a.altura, "
        "a.pressao1, a.pressao2, a.hgt, a.temp, a.cintura, a.prandial from atendnovo a "
        "left join funcionarios m on m.cod = a.med left join funcionarios e on e.cod = a.enferm "
        "where a.pac = ? and a.data > ? order by a.data desc, a.cod desc");
    cdsAtendFAA->SetParams({CodigoPaciente, DataInicio()});
}

void TfrmHistoricoPaciente::tbshtConsultaFAAShow()
{
    abreLista(cdsAtendFAA);
    // The tab starts on the procedures page. If that page is already current, setCurrentWidget
    // would raise no signal, so its method is called directly; otherwise the change of page calls
    // it.
    if (pgcConsulta->currentWidget() == tbshtCons_Proced)
        tbshtCons_ProcedShow();
    else
        pgcConsulta->setCurrentWidget(tbshtCons_Proced);
    // Called explicitly so that the details also match when the list is empty, without depending
    // on the events the opening raised.
    cdsAtendFAAAfterScroll();
}

void TfrmHistoricoPaciente::cdsAtendFAAAfterScroll()
{
    // With no current FAA the method still runs to its end, so the body mass index, procedures and
    // record of a former row are cleared.
    const bool tem = cdsAtendFAA->Active() && !cdsAtendFAA->IsEmpty();
    edtIMC->setText(tem ? TFuncaoLocal::CalculaIMC(cdsAtendFAA->FieldByName(QStringLiteral("PESO"))->AsString(),
                                                   cdsAtendFAA->FieldByName(QStringLiteral("ALTURA"))->AsString())
                        : QString());
    cdsProcedimentos->Close();
    cdsProcedimentos->CommandText = QStringLiteral(
        "select ap.codproced, pn.nome, ap.codcbo, ap.func from atprocednovo ap "
        "left join procednovo pn on pn.codigo = ap.codproced where ap.codat = ? order by ap.codigo");
    // -1 stands in for a missing FAA and opens the grid without rows.
    cdsProcedimentos->SetParams({tem ? cdsAtendFAA->FieldByName(QStringLiteral("COD"))->Value() : QVariant(qint64(-1))});
    cdsProcedimentos->Open();
    // Goes back to the record of the current FAA alone; the list of all records is shown on a
    // click of chkTodosPront.
    MostraProntuario(false);
    if (tem && dbgrdAtendFAA->model()) {
        // The other direction of ligaCursor: record 3 selects row 2. The comparison of rows avoids
        // a second round when the move began in the grid.
        const QModelIndex i = dbgrdAtendFAA->model()->index(cdsAtendFAA->RecNo() - 1, 0);
        if (dbgrdAtendFAA->currentIndex().row() != i.row()) dbgrdAtendFAA->setCurrentIndex(i);
    }
}

void TfrmHistoricoPaciente::tbshtCons_ProcedShow() { chkTodosPront->setVisible(false); }

void TfrmHistoricoPaciente::tbshtCons_ProntShow() { chkTodosPront->setVisible(true); }

void TfrmHistoricoPaciente::chkTodosProntClick() { MostraProntuario(chkTodosPront->isChecked()); }

void TfrmHistoricoPaciente::MostraProntuario(bool todos)
{
    mmoProntuario->clear();
    QStringList linhas;
    // For a single FAA each of the seven columns gives one entry, so an empty section leaves a
    // blank line. The mode for all records below drops empty sections instead.
    if (!todos) {
        if (!cdsAtendFAA->Active() || cdsAtendFAA->IsEmpty()) return;
        const auto l = Conexao()->select(
            QStringLiteral("select pront, subjetivo, objetivo, exame, queixa, conduta, internacao from consultanovo "
                           "where codrep = ?"),
            {cdsAtendFAA->FieldByName(QStringLiteral("COD"))->Value()});
        for (const QVariantList& c : l)
            for (const QVariant& v : c) linhas << v.toString();
    } else {
        const auto l = Conexao()->select(HistoricoPaciente::SQLTodosProntuarios(), {CodigoPaciente});
        for (const QVariantList& c : l) {
            QStringList textos;
            // Columns 2 to 7 are the texts of SQLTodosProntuarios; 0 and 1 go into the heading.
            for (int i = 2; i < 8; ++i)
                if (!c[i].toString().trimmed().isEmpty()) textos << c[i].toString();
            // A consultation with no text at all gets neither heading nor dividing line.
            if (textos.isEmpty()) continue;
            linhas << QStringLiteral("Data.: ") + TFuncaoGeral::FormataData(c[0].toDate()) + QStringLiteral("  Nr.FAA.: ")
                    + c[1].toString();
            linhas << textos;
            linhas << QStringLiteral("---------------------------------") << QStringLiteral(" ");
        }
        // The notice belongs to the mode for all records; a single FAA without a consultation
        // leaves the memo empty.
        if (linhas.isEmpty()) linhas << QStringLiteral("Nenhum Prontuário anterior");
    }
    mmoProntuario->setPlainText(linhas.join(QLatin1Char('\n')));
}

void TfrmHistoricoPaciente::btnGraficoClick()
{
    // The window is created by its class name, which keeps this unit free of its header. A null
    // result means that there is nothing to show.
    QWidget* f = TFuncaoConfig::CriaForm(QStringLiteral("frmGraficoTriagem"), false, true, 0);
    if (!f) return;
    if (auto* e = f->findChild<QLineEdit*>(QStringLiteral("edtCodPac"))) e->setText(edtCodPac->text());
    // invokeMethod looks the method up by name at run time, so edtCodPacExit has to be a slot or
    // invokable in that window. The code must be in its field first, because the exit method is
    // what reads it.
    QMetaObject::invokeMethod(f, "edtCodPacExit");
    TFuncaoConfig::MostraForm(f);
}

// Chooses between two queries that must return the same column names, since one grid and four
// bound fields serve both. Materials have no days, prescriber or note, so constants with matching
// types fill those places. For medicines the prescriber is the first name present among the
// employee, the professional from outside the municipality and the name typed on the record.
void TfrmHistoricoPaciente::cdsDistribuicaoBeforeOpen()
{
    if (rbMaterial->isChecked())
        cdsDistribuicao->CommandText = QStringLiteral(
            "select dm.data, mt.cod, mt.nomeabr, dm.almo, dm2.qtd, dm2.lote, dm.cod as distrib, 0 as dias, "
            "cast(null as varchar(100)) as nomefun, u.nome as nomeusu, al.nome_almoxarifado, "
            "cast(null as varchar(100)) as obs from distribmat dm join distribmat2 dm2 on dm2.coddistr = dm.cod "
            "join material mt on mt.cod = dm2.codmat left join usuarios u on u.codigo = dm.usu "
            "left join almoxarifados al on al.codi_almoxarifado = dm.almo "
            "where dm.codpa = ? and dm.data > ? order by dm.data desc, dm.cod desc");
    else
        cdsDistribuicao->CommandText = QStringLiteral(
            "select d.data, m.cod, m.nomeabr, d2.almo, d2.qtd, d2.lote, d.cod as distrib, d2.dias, "
            "cast(coalesce(f.nome, pf.nome, d.nmmedico) as varchar(100)) as nomefun, u.nome as nomeusu, "
            "al.nome_almoxarifado, cast(substring(d.obs from 1 for 100) as varchar(100)) as obs "
            "from distrib d join distrib2 d2 on d2.coddistr = d.cod join medic m on m.cod = d2.codmed "
            "left join usuarios u on u.codigo = d.usu left join almoxarifados al on al.codi_almoxarifado = d.almo "
            "left join funcionarios f on f.cod = d.medico "
            "left join profissional_fora_municipio pf on pf.id_profissional_fora_municipio = d.cod_med_fora_munic "
            "where d.codpa = ? and d.data > ? order by d.data desc, d.cod desc");
    cdsDistribuicao->SetParams({CodigoPaciente, DataInicio()});
}

void TfrmHistoricoPaciente::tbshtDistribShow()
{
    abreLista(cdsDistribuicao);
    // Column 8 is the prescriber, which the materials query returns as null. It is set at each
    // opening, so switching back to medicines shows it again.
    dbgrdDistribuicao->setColumnHidden(8, rbMaterial->isChecked());
}

void TfrmHistoricoPaciente::rgTipoDistrClick() { tbshtDistribShow(); }

// Professional and specialty are not stored in the booking but reached through its timetable row
// (a.comp). As these are left joins, a booking whose timetable row is gone still appears, with
// those columns empty.
void TfrmHistoricoPaciente::cdsAgendamMedicoBeforeOpen()
{
    cdsAgendamMedico->CommandText = QStringLiteral(
        "select a.data, f.nome as nomefunc, e.nome as nomeesp, a.status, u.nfan from agenda_consulta a "
        "left join grade_horario g on g.cod = a.comp left join funcionarios f on f.cod = g.med "
        "left join atividadesp e on e.cod = g.esp left join ups u on u.cod = g.unid "
        "where a.pac = ? and a.data > ? order by a.data desc, a.hora desc");
    cdsAgendamMedico->SetParams({CodigoPaciente, DataInicio()});
}

// Both the start date and the order go by the request date (solicitacao) and not by the exam date,
// so a request whose exam has no date yet can be listed too.
void TfrmHistoricoPaciente::cdsAgendamExameBeforeOpen()
{
    cdsAgendamExame->CommandText = QStringLiteral(
        "select ae.data, ae.solicitacao, le.nome, te.descricao from agenda_exame ae "
        "left join local_exame le on le.codigo = ae.local left join tipo_exame te on te.cod = ae.tipo "
        "where ae.paciente = ? and ae.solicitacao > ? order by ae.solicitacao desc, ae.codigo desc");
    cdsAgendamExame->SetParams({CodigoPaciente, DataInicio()});
}

void TfrmHistoricoPaciente::tbshtAgendamShow()
{
    abreLista(cdsAgendamMedico);
    abreLista(cdsAgendamExame);
}

void TfrmHistoricoPaciente::cdsCentralBeforeOpen()
{
    cdsCentral->CommandText = HistoricoPaciente::SQLCentral(false);
    const QDate d = DataInicio();
    // Patient and date appear twice because each half of the UNION has its own pair of
    // placeholders. The date is read once, so both halves use the same one.
    cdsCentral->SetParams({CodigoPaciente, d, CodigoPaciente, d});
}

void TfrmHistoricoPaciente::tbshtCentralShow() { abreLista(cdsCentral); }

// The patient is found through resxpac, which ties passengers to a trip, so destination and reason
// come from the passenger's row while date, driver and vehicle come from the trip. The reason's
// text uses the tab_tipo and tab_nome pair, as the status does in SQLCentral.
void TfrmHistoricoPaciente::cdsTransporteBeforeOpen()
{
    cdsTransporte->CommandText = QStringLiteral(
        "select r.datasaida, cl.nome as nomedest, tn.nome as motivo, r.localchegada, mo.nome as nomemotorista, "
        "v.descricao as nomeveiculo from resxpac rp join reserva r on r.cod = rp.codres "
        "left join centrallocal cl on cl.cod = rp.destino_cod "
        "left join tab_tipo tt on upper(tt.nome) = 'TRANSP_MOTIVO' "
        "left join tab_nome tn on tn.tab_tipo_cod = tt.cod and tn.cod = rp.motivo "
        "left join motorista mo on mo.cod = r.motorista left join veiculos v on v.cod = r.veiculo "
        "where rp.codpac = ? and r.datasaida > ? order by r.datasaida desc, r.cod desc");
    cdsTransporte->SetParams({CodigoPaciente, DataInicio()});
}

void TfrmHistoricoPaciente::tbshtTranBenShow()
{
    abreLista(cdsTransporte);
    tsBeneficioShow();
}

// Gives one row for each benefit in a request, so a request with two benefits appears twice with
// the same date and authorised value. The inner joins leave out a request that has no benefit row.
void TfrmHistoricoPaciente::cdsBeneficioBeforeOpen()
{
    cdsBeneficio->CommandText = QStringLiteral(
        "select c.data_solicitacao, b.descricao, c.valor_autorizado, mv.valor_solicitado from cabmvbeneficio c "
        "join mvbeneficios mv on mv.codigo_cab = c.codigo_cab "
        "join beneficios b on b.codigo_beneficio = mv.codigo_beneficio "
        "where c.codigo_paciente = ? and c.data_solicitacao > ? order by c.data_solicitacao desc, c.codigo_cab desc");
    cdsBeneficio->SetParams({CodigoPaciente, DataInicio()});
}

void TfrmHistoricoPaciente::tsBeneficioShow() { abreLista(cdsBeneficio); }

// ---------------------------------------------------------------- vaccines

void TfrmHistoricoPaciente::organiza_grid()
{
    // Lists each vaccine of the calendar once; this order becomes the order of the grid's columns.
    const auto vacinas = Conexao()->select(QStringLiteral(
        "select distinct vc.codvacina, m.nomeabr from vacina_cal vc join medic m on m.cod = vc.codvacina "
        "where m.vacina = 1 order by m.nomeabr, vc.codvacina"));
    const auto calendario = Conexao()->select(QStringLiteral("select codvacina, tipo from vacina_cal"));
    // clear() deletes the old cell items, so the text and state of a former patient cannot survive
    // and no pointer to an item may be kept across this call.
    stgrdVacina->clear();
    // Row 0 carries the vaccine names, rows 1 to 5 the doses, and row 6 the vaccine's code, hidden
    // further down.
    stgrdVacina->setRowCount(7);
    stgrdVacina->setColumnCount(int(vacinas.size()) + 1);
    const auto poe = [this](int linha, int coluna, const QString& texto) {
        stgrdVacina->setItem(linha, coluna, new QTableWidgetItem(texto));
    };
    poe(0, 0, QStringLiteral("DOSES\\VACINAS"));
    for (int t = 0; t < 5; ++t) poe(t + 1, 0, QString::fromUtf8(kTitulosDose[t]));
    for (int c = 0; c < vacinas.size(); ++c) {
        const qint64 vacina = vacinas[c][0].toLongLong();
        poe(0, c + 1, vacinas[c][1].toString());
        // The code travels in the grid itself: tbshtVacinasShow reads it back from this row to
        // know which vaccine a column stands for, so names may repeat without harm.
        poe(6, c + 1, QString::number(vacina));
        for (int t = 0; t < 5; ++t) {
            bool tem = false;
            // The null test is needed because a null tipo converts to 0 and would otherwise pass
            // for a first dose.
            for (const QVariantList& cal : calendario)
                if (cal[0].toLongLong() == vacina && !cal[1].isNull() && cal[1].toInt() == t) tem = true;
            // The placeholder marks a dose that exists for this vaccine, and an empty text one
            // that does not. The loading method and the cell painter both rely on this difference.
            poe(t + 1, c + 1, tem ? kDataVazia : QString());
        }
    }
    stgrdVacina->setRowHidden(6, true);
    stgrdVacina->setRowHeight(0, 40);
    for (int r = 1; r <= 5; ++r) stgrdVacina->setRowHeight(r, 39);
    stgrdVacina->setColumnWidth(0, 100);
}

void TfrmHistoricoPaciente::tbshtVacinasShow()
{
    // Done before the patient is checked, so the tab shows the bare calendar, with no doses filled
    // in, when no patient is chosen.
    organiza_grid();
    if (CodigoPaciente < 0) return;
    // The birth date comes from the registration tab's query, which has not run for this patient
    // if another tab was active at the time.
    if (!m_pessoaisCarregados) tbshtPessoaisShow();
    // An unknown birth date counts as 0 months. No dose age of 0 or more is below that, so nothing
    // is marked overdue.
    const int meses = m_nascimento.isValid() ? TFuncaoGeral::IdadeEmMeses(m_nascimento) : 0;
    const auto calendario = Conexao()->select(QStringLiteral("select cod, codvacina, tipo, idade from vacina_cal"));
    // The ascending order by date matters: the search below keeps the last match, which makes it
    // the most recent application.
    const auto doses = Conexao()->select(
        QStringLiteral("select vh.coddose, vh.data, vh.lote from vacina_his vh where vh.codpac = ? order by vh.data"),
        {CodigoPaciente});
    for (int c = 1; c < stgrdVacina->columnCount(); ++c) {
        const qint64 vacina = stgrdVacina->item(6, c)->text().toLongLong();
        for (int t = 0; t < 5; ++t) {
            QTableWidgetItem* celula = stgrdVacina->item(t + 1, c);
            // Empty cells are doses outside the vaccine's calendar and stay as they are.
            if (celula->text().isEmpty()) continue;
            const QVariantList* aplicada = nullptr;
            int idade = -1;
            for (const QVariantList& cal : calendario) {
                if (cal[1].toLongLong() != vacina || cal[2].isNull() || cal[2].toInt() != t) continue;
                // Several calendar rows may share a vaccine and dose type; the age of the first
                // one met decides whether the dose is overdue.
                if (idade < 0) idade = cal[3].toInt();
                // The loop runs on after a match, so a later application replaces an earlier one.
                // The pointer refers into doses, which lives until the method ends.
                for (const QVariantList& d : doses)
                    if (d[0].toLongLong() == cal[0].toLongLong()) aplicada = &d;
                if (aplicada) break;
            }
            if (aplicada)
                celula->setText(QStringLiteral("DATA: ") + TFuncaoGeral::FormataData((*aplicada)[1].toDate())
                                + QStringLiteral(" LOTE: ") + (*aplicada)[2].toString());
            else if (idade >= 0 && idade < meses)
                celula->setText(kAtrasada);
        }
    }
}

// ---------------------------------------------------------------- programs, allergies, diseases

void TfrmHistoricoPaciente::preencheLista(QListWidget* lista, const QString& sql)
{
    // The query needs exactly one placeholder, for the patient, and its first column is the text
    // shown. Clearing comes before the permission test, so a user without access sees an empty
    // list and not the former contents.
    lista->clear();
    if (PacientesBloqueado) return;
    for (const QVariantList& l : Conexao()->select(sql, {CodigoPaciente})) lista->addItem(l.value(0).toString());
}

void TfrmHistoricoPaciente::cdsContinuoBeforeOpen()
{
    cdsContinuo->CommandText = QStringLiteral(
        "select m.nomeabr, pm.quant, pm.vezesdia, pm.freq from pacmed pm join medic m on m.cod = pm.codmed "
        "where pm.codpa = ? order by m.nomeabr");
    // A blocked user gets the patient code -1, so the grid opens normally with its headings but
    // without medicines.
    cdsContinuo->SetParams({PacientesBloqueado ? qint64(-1) : CodigoPaciente});
}

void TfrmHistoricoPaciente::tbshtProgDoeShow()
{
    // These four lists describe the patient's present state and do not depend on the start date.
    abreLista(cdsContinuo);
    preencheLista(lstProgramas, QStringLiteral("select pr.nome_programa from pacientesxprogramas pp "
                                               "join programas pr on pr.codi_programa = pp.codi_programa "
                                               "where pp.codi_paciente = ? order by pr.nome_programa"));
    preencheLista(lstAlergias, QStringLiteral("select m.nomeabr from pacxale a join medic m on m.cod = a.med "
                                              "where a.pac = ? order by m.nomeabr"));
    preencheLista(lstDoencas, QStringLiteral("select d.nome from pacxdoe x join doencas d on d.cod = x.doenca "
                                             "where x.pac = ? order by d.nome"));
}

// ---------------------------------------------------------------- cervical screening, certificates, prescriptions

void TfrmHistoricoPaciente::cdsPreventivoBeforeOpen()
{
    // The exam row has no patient of its own here: it is tied to an FAA, and patient, professional
    // and unit are all taken from that FAA. An exam whose FAA is missing is therefore not listed.
    cdsPreventivo->CommandText = QStringLiteral(
        "select ep.dtexame, ep.hrexame, ep.resultado, f.nome as nomefun, ep.dtprox, u.nfan as unid, ep.pront "
        "from exame_preventivo ep join atendnovo a on a.cod = ep.faa_cod "
        "left join funcionarios f on f.cod = a.med left join ups u on u.cod = a.unid "
        "where a.pac = ? and ep.dtexame > ? order by ep.dtexame desc, ep.cod desc");
    cdsPreventivo->SetParams({CodigoPaciente, DataInicio()});
}

void TfrmHistoricoPaciente::tbshtPreventivoShow() { abreLista(cdsPreventivo); }

void TfrmHistoricoPaciente::tbsAtestadoReceitaShow()
{
    // Certificates and prescriptions are reached from the consultation to its FAA and from there
    // to the patient. Neither list uses the start date, so changing it reloads this tab with the
    // same rows.
    cdsAtestado->Close();
    cdsAtestado->CommandText = QStringLiteral(
        "select c.cod, a.data, t.corpo from atestado t join consultanovo c on c.cod = t.consulta_cod "
        "join atendnovo a on a.cod = c.codrep where a.pac = ? order by a.data desc, t.cod desc");
    cdsAtestado->SetParams({CodigoPaciente});
    cdsAtestado->Open();
    cdsReceita->Close();
    cdsReceita->CommandText = QStringLiteral(
        "select r.cod, tp.nome, r.dtelab, r.dtretir, r.valid from receitamed r "
        "left join tprecmedica tp on tp.cod = r.tpreceita_cod join consultanovo c on c.cod = r.consulta_cod "
        "join atendnovo a on a.cod = c.codrep where a.pac = ? order by r.dtelab desc, r.cod desc");
    cdsReceita->SetParams({CodigoPaciente});
    cdsReceita->Open();
    // Makes sure that the medicines match when the patient has no prescription and there is no row
    // to scroll to.
    mostraReceita();
}

// The medicines of the current prescription.
void TfrmHistoricoPaciente::mostraReceita()
{
    // Closed before the new command and parameter are set, so the grid does not keep the medicines
    // of the former prescription.
    cdsReceitaMed->Close();
    cdsReceitaMed->CommandText = QStringLiteral(
        "select m.nomeabr, am.qt, am.poso, am.dias from atmedicnovo am left join medic m on m.cod = am.medic_cod "
        "where am.receitamed_cod = ?");
    // Without a current prescription the query is opened with -1. The left join keeps a medicine
    // line whose code is no longer in medic, with an empty description.
    const bool tem = cdsReceita->Active() && !cdsReceita->IsEmpty();
    cdsReceitaMed->SetParams({tem ? cdsReceita->FieldByName(QStringLiteral("COD"))->Value() : QVariant(qint64(-1))});
    cdsReceitaMed->Open();
}

// ---------------------------------------------------------------- print and close

void TfrmHistoricoPaciente::btnImprimirClick()
{
    // The test is on the name and not on the code: edtCodPacExit fills the name once the code has
    // been found, so a typed but unknown code is refused here.
    if (edtNomePac->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente inválido"), edtCodPac);
        return;
    }
    if (!DataInicio().isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data inválida"), mskDataInicio);
        return;
    }
    auto* rel = new TfrmRelHistoricoPaciente(this);
    rel->setWindowTitle(QStringLiteral("Historico do Paciente ") + edtNomePac->text());
    rel->CodigoPaciente = CodigoPaciente;
    // The report receives the date as text, exactly as shown in the field, which is why its
    // validity is checked above.
    rel->DataInicio = mskDataInicio->text();
    // Done before the window is shown, so sections blocked for this user are already off when the
    // report's choices appear.
    rel->DesabilitaSecoes(Bloqueados);
    TFuncaoConfig::MostraModal(rel, true);
}

void TfrmHistoricoPaciente::btnFecharClick() { fechaJanela(); }
