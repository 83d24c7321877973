/*
 * Shows one patient's personal data with the exams booked for that patient, and prints
 * authorizations from that list. Leaving the code field, or picking a patient in the search
 * window, clears the form, reads the patient row and then fills the grid from AGENDA_EXAME. A
 * click on the grid remembers the day and unit of that row until the next clearing. One print
 * button uses that day and unit to gather a group of bookings, while the other prints the single
 * booking of the current row. Both write their SQL to the command log before running it and report
 * database errors in a message.
 */
#include "UExamePorPaciente.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "ReportSource.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UImpressaoAutorizacao.h"
#include "ULayout.h"
#include "UExamesPesquisa.h"
#include "UPesquisaPacientes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmExamePorPaciente);

namespace {
// Decodes a narrow literal as UTF-8, so that accented labels and messages keep their letters.
QString S(const char* t) { return QString::fromUtf8(t); }
// Grid columns in display order. cColunas comes last and so equals the number of columns, 10; a
// new column must go before it and needs a matching entry in the header labels and in the texts of
// carregaExames.
enum { cSolicitado, cAgendado, cHora, cTipo, cLocal, cEspecialidade, cMedico, cCodigo, cCodigo2, cUnidade, cColunas };

// The patient's bookings of one unit on one day, as the authorization lists them.
const char* kSqlExames =
    "select a.CODIGO, a.ORDEM, t.DESCRICAO, a.DATA, a.HORA, a.ESPECIALIDADE, a.MEDICO, a.UNIDADE, a.LOCAL, a.TIPO, "
    "l.NOME, e.NOME as ESP, f.NOME as MED, a.SOLICITACAO from AGENDA_EXAME a "
    "join TIPO_EXAME t on t.COD = a.TIPO join LOCAL_EXAME l on l.CODIGO = a.LOCAL "
    "join ATIVIDADESP e on e.COD = a.ESPECIALIDADE join FUNCIONARIOS f on f.COD = a.MEDICO "
    "where a.PACIENTE = ? and a.UNIDADE = ? and a.DATA = ? order by a.HORA, a.ORDEM";
// One header row per patient and unit: without distinct, three bookings in the same unit would
// give the same row three times. NASC_PACIENTES must stay the last column, because
// btnAutorizacaoClick takes the last value off the row and puts the age in its place.
const char* kSqlCabecalho =
    "select distinct p.CODI_PACIENTES, a.UNIDADE, u.NFAN, p.NOME_PACIENTES, r.NOME_RUAS, p.NUME_PACIENTES, "
    "p.RGID_PACIENTES, p.CARTORIO_CERTIDAO, c.NOME_CIDADES, p.SEXO_PACIENTES, p.NASC_PACIENTES from AGENDA_EXAME a "
    "join PACIENTES p on p.CODI_PACIENTES = a.PACIENTE join UPS u on u.COD = a.UNIDADE "
    "join RUAS r on r.CODI_RUAS = p.CODI_RUAS join CIDADES c on c.CODI_CIDADES = p.CODI_CIDADES "
    "where a.PACIENTE = ? and a.UNIDADE = ?";
// A single booking, found by its code together with the patient. The left joins on RUAS and
// CIDADES keep the row when the patient has no matching street or town; the other joins need a
// match.
const char* kSqlUnica =
    "select a.CODIGO, a.ORDEM, a.UNIDADE, a.DATA, a.HORA, a.PACIENTE, u.NFAN, p.CODI_PACIENTES, p.NOME_PACIENTES, "
    "l.NOME as NOMELOCAL, p.RGID_PACIENTES, p.NUME_PACIENTES, p.SEXO_PACIENTES, p.NASC_PACIENTES, p.CERTIDAO, r.NOME_RUAS, "
    "c.NOME_CIDADES, t.DESCRICAO, e.NOME, f.NOME as NOMEMEDICO from AGENDA_EXAME a "
    "join UPS u on u.COD = a.UNIDADE join PACIENTES p on p.CODI_PACIENTES = a.PACIENTE "
    "join LOCAL_EXAME l on l.CODIGO = a.LOCAL join TIPO_EXAME t on t.COD = a.TIPO "
    "join ATIVIDADESP e on e.COD = a.ESPECIALIDADE join FUNCIONARIOS f on f.COD = a.MEDICO "
    "left join RUAS r on r.CODI_RUAS = p.CODI_RUAS left join CIDADES c on c.CODI_CIDADES = p.CODI_CIDADES "
    "where a.CODIGO = ? and a.PACIENTE = ? order by a.DATA desc";

// The statement with its values written in, as the command log keeps it.
QString comValores(QString sql, const QVariantList& p)
{
    // Each value replaces the first question mark still left, so the list must follow the order of
    // the placeholders: with 15 and 3, "a.PACIENTE = ? and a.UNIDADE = ?" becomes "a.PACIENTE = 15
    // and a.UNIDADE = 3". Dates go through DataSQLValor, other types are written as plain text.
    // The result is for the log; the queries themselves run with bound parameters.
    for (const QVariant& v : p) {
        const int i = sql.indexOf(QLatin1Char('?'));
        // More values than placeholders: the rest are ignored.
        if (i < 0) break;
        sql.replace(i, 1, v.typeId() == QMetaType::QDate ? TFuncaoGeral::DataSQLValor(v.toDate()) : v.toString());
    }
    return sql;
}
} // namespace

TfrmExamePorPaciente::TfrmExamePorPaciente(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmExamePorPaciente"));
    setWindowTitle(QStringLiteral("Consulta Exames por Paciente"));
    edtCodPac = componente<QLineEdit>(this, "edtCodPac");
    // Typing is limited to digits or an empty field, since the handlers turn this text into a
    // number with toLongLong.
    edtCodPac->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtCodPac));
    spbtnPesqPac = botao<QToolButton>(this, "spbtnPesqPac", QStringLiteral("..."));
    spbtnPesqPac->setToolTip(QStringLiteral("Pesquisa Paciente"));
    auto ro = [this](const char* nome) { return ExamesCampos::Leitura(this, nome); };
    edtNome = ro("edtNome");
    edtMunicipio = ro("edtMunicipio");
    edtBairro = ro("edtBairro");
    edtLogradouro = ro("edtLogradouro");
    edtNumero = ro("edtNumero");
    edtTelefone = ro("edtTelefone");
    edtNascimento = ro("edtNascimento");
    edtIdade = ro("edtIdade");
    edtCartaoSus = ro("edtCartaoSus");
    edtRG = ro("edtRG");
    edtAgente = ro("edtAgente");
    cbSexo = componente<QComboBox>(this, "cbSexo");
    cbSexo->addItems({QStringLiteral("MASCULINO"), QStringLiteral("FEMININO")});
    cbSexo->setEnabled(false);
    sgExames = new QTableWidget(1, cColunas, this);
    sgExames->setAccessibleName(QStringLiteral("Exames agendados"));
    sgExames->setObjectName(QStringLiteral("sgExames"));
    sgExames->setHorizontalHeaderLabels({QStringLiteral("Solicitado"), QStringLiteral("Agendado"), QStringLiteral("Hora"),
                                         QStringLiteral("Tipo"), QStringLiteral("Local"), QStringLiteral("Especialidade"),
                                         S("Médico"), QString(), QString(), QString()});
    sgExames->verticalHeader()->hide();
    sgExames->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgExames->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgExames->setSelectionMode(QAbstractItemView::SingleSelection);
    const int larguras[] = {65, 65, 50, 200, 200, 200, 200};
    // Widths are given for the seven visible columns, cSolicitado to cMedico; the remaining three
    // carry keys for the print handlers and are hidden on the next line.
    for (int c = 0; c < 7; ++c) sgExames->setColumnWidth(c, larguras[c]);
    for (int c : {cCodigo, cCodigo2, cUnidade}) sgExames->setColumnHidden(c, true);
    btnAutorizacao = botao<QPushButton>(this, "btnAutorizacao", S("Autorização de Exames"));
    btnAutorizacaoUnica = botao<QPushButton>(this, "btnAutorizacaoUnica", S("Autorização Única"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));

    auto* g = new QGridLayout;
    auto* lp = new QHBoxLayout;
    lp->addWidget(edtCodPac);
    lp->addWidget(spbtnPesqPac);
    lp->addWidget(edtNome, 1);
    g->addWidget(rotulo(QStringLiteral("Paciente:"), edtCodPac, this), 0, 0);
    g->addLayout(lp, 0, 1, 1, 5);
    int linha = 1, coluna = 0;
    // Places label and field side by side, three pairs to a grid row, starting at row 1 under the
    // patient line. Telefone is the fifth call, so it finds linha 2 and coluna 1 and lands in grid
    // columns 2 and 3. The order of the calls below is therefore the order on screen.
    auto campo = [&](const QString& r, QWidget* w) {
        g->addWidget(rotulo(r, w, this), linha, coluna * 2);
        g->addWidget(w, linha, coluna * 2 + 1);
        if (++coluna == 3) {
            coluna = 0;
            ++linha;
        }
    };
    campo(QStringLiteral("Municipio:"), edtMunicipio);
    campo(QStringLiteral("Bairro:"), edtBairro);
    campo(QStringLiteral("Logradouro:"), edtLogradouro);
    campo(S("Número:"), edtNumero);
    campo(QStringLiteral("Telefone:"), edtTelefone);
    campo(QStringLiteral("Sexo:"), cbSexo);
    campo(QStringLiteral("Nascimento:"), edtNascimento);
    campo(QStringLiteral("Idade:"), edtIdade);
    campo(QStringLiteral("Cartão Sus:"), edtCartaoSus);
    campo(QStringLiteral("RG:"), edtRG);
    campo(S("Agente de Saúde:"), edtAgente);
    auto* gb = new QGroupBox(QStringLiteral("  Exames Agendados  "), this);
    (new QVBoxLayout(gb))->addWidget(sgExames);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(gb, 1);
    l->addLayout(linhaDeBotoes({btnAutorizacao, btnAutorizacaoUnica, btnFechar}));

    // Needed for the F2 key, which eventFilter catches before the line edit handles it.
    edtCodPac->installEventFilter(this);
    connect(edtCodPac, &QLineEdit::editingFinished, this, &TfrmExamePorPaciente::edtCodPacExit);
    connect(spbtnPesqPac, &QToolButton::clicked, this, &TfrmExamePorPaciente::spbtnPesqPacClick);
    connect(sgExames, &QTableWidget::cellClicked, this, [this](int r, int) { sgExamesClick(r); });
    connect(btnAutorizacao, &QPushButton::clicked, this, &TfrmExamePorPaciente::btnAutorizacaoClick);
    connect(btnAutorizacaoUnica, &QPushButton::clicked, this, &TfrmExamePorPaciente::btnAutorizacaoUnicaClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// The child widgets are deleted later, by the base destructors, and a line edit that loses focus
// then can still emit editingFinished. Cutting the connections first keeps edtCodPacExit from
// running on a form that is already partly destroyed.
TfrmExamePorPaciente::~TfrmExamePorPaciente()
{
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->disconnect(this);
}

// The base show handler is not run here.
void TfrmExamePorPaciente::FormShow(QObject*) { limpa(); }

// F2 in the patient code opens the search and is consumed here; other events go on to the base
// class.
bool TfrmExamePorPaciente::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtCodPac && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        spbtnPesqPacClick();
        return true;
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// Empties what depends on the patient but leaves edtCodPac alone, because edtCodPacExit calls this
// first and reads the code afterwards. The grid keeps one blank row whose cells have no items, so
// item() returns null there and the click and print handlers must test for it.
void TfrmExamePorPaciente::limpa()
{
    for (QLineEdit* e : {edtNome, edtMunicipio, edtBairro, edtLogradouro, edtNumero, edtTelefone, edtNascimento, edtIdade, edtCartaoSus,
                         edtRG, edtAgente})
        e->clear();
    cbSexo->setCurrentIndex(-1);
    sgExames->clearContents();
    sgExames->setRowCount(1);
    // A day and unit clicked for the patient before are forgotten.
    DataSelecionada.clear();
    UnidadeSelecionada.clear();
}

// Clearing comes before the lookup, so an empty code, an unknown one or a patient marked as
// deceased leaves a blank form instead of the previous patient's data.
void TfrmExamePorPaciente::edtCodPacExit()
{
    limpa();
    const QString c = edtCodPac->text().trimmed();
    if (c.isEmpty()) return;
    DbConnection& con = dmConexao->SQLConexao;
    // The values are read below by position, 0 for the name to 10 for the agent, so a change to
    // the select list must be carried over to those indexes. The left joins let a patient without
    // town, district or street still appear, and a null FALECIDO counts as living.
    const auto r = con.select(QStringLiteral("select p.NOME_PACIENTES, c.NOME_CIDADES, b.NOME_BAIRROS, r.NOME_RUAS, p.NUME_PACIENTES, "
                                             "p.FONE_PACIENTES, p.SEXO_PACIENTES, p.NASC_PACIENTES, p.NSUS, p.RGID_PACIENTES, p.AGENTE "
                                             "from PACIENTES p left join CIDADES c on c.CODI_CIDADES = p.CODI_CIDADES "
                                             "left join BAIRROS b on b.CODI_BAIRROS = p.CODI_BAIRROS left join RUAS r on r.CODI_RUAS = p.CODI_RUAS "
                                             "where p.CODI_PACIENTES = ? and (p.FALECIDO is null or p.FALECIDO <> 'S')"),
                              {c.toLongLong()});
    if (r.isEmpty()) return;
    const QVariantList& v = r[0];
    edtNome->setText(v.value(0).toString());
    edtMunicipio->setText(v.value(1).toString());
    edtBairro->setText(v.value(2).toString());
    edtLogradouro->setText(v.value(3).toString());
    edtNumero->setText(v.value(4).toString());
    edtTelefone->setText(v.value(5).toString());
    cbSexo->setCurrentIndex(v.value(6).toString() == QLatin1String("M") ? 0 : 1);
    const QDate nasc = v.value(7).toDate();
    edtNascimento->setText(TFuncaoGeral::FormataData(nasc));
    // Without a valid birth date the age stays empty, as limpa left it.
    if (nasc.isValid()) edtIdade->setText(QString::number(TFuncaoGeral::Idade(nasc)));
    edtCartaoSus->setText(v.value(8).toString());
    edtRG->setText(v.value(9).toString());
    carregaExames(c.toLongLong());
    // The patient row holds only the agent's code; the name takes a second query, skipped when the
    // code is null.
    if (!v.value(10).isNull())
        edtAgente->setText(con.selectValue(QStringLiteral("select NOME from FUNCIONARIOS where COD = ?"), {v.value(10)}).toString());
}

// Fills the grid with the patient's bookings, latest date first. The joins are inner ones, so a
// booking whose type, place, specialty or doctor has no matching row is not listed.
void TfrmExamePorPaciente::carregaExames(qint64 paciente)
{
    const auto r = dmConexao->SQLConexao.select(
        QStringLiteral("select a.SOLICITACAO, a.DATA, a.HORA, t.DESCRICAO, l.NOME, e.NOME, f.NOME, a.CODIGO, a.UNIDADE "
                       "from AGENDA_EXAME a join TIPO_EXAME t on t.COD = a.TIPO join LOCAL_EXAME l on l.CODIGO = a.LOCAL "
                       "join ATIVIDADESP e on e.COD = a.ESPECIALIDADE join FUNCIONARIOS f on f.COD = a.MEDICO "
                       "where a.PACIENTE = ? order by a.DATA desc"),
        {paciente});
    // At least one row remains: no bookings give 1 blank row, three bookings give 3.
    sgExames->setRowCount(std::max<int>(1, r.size()));
    for (int i = 0; i < r.size(); ++i) {
        const QVariantList& v = r[i];
        // The entries must follow the column enum. The booking's code, value 7, fills both cCodigo
        // and cCodigo2, which moves the unit, value 8, to cUnidade.
        const QString textos[cColunas] = {TFuncaoGeral::FormataData(v.value(0).toDate()),
                                          TFuncaoGeral::FormataData(v.value(1).toDate()),
                                          v.value(2).toTime().toString(QStringLiteral("HH:mm")),
                                          v.value(3).toString(),
                                          v.value(4).toString(),
                                          v.value(5).toString(),
                                          v.value(6).toString(),
                                          v.value(7).toString(),
                                          v.value(7).toString(),
                                          v.value(8).toString()};
        // The table takes ownership of the items.
        for (int c = 0; c < cColunas; ++c) sgExames->setItem(i, c, new QTableWidgetItem(textos[c]));
    }
    // Selecting the first row in code does not emit cellClicked, so the remembered day and unit
    // stay empty and the print handler falls back on this current row.
    if (!r.isEmpty()) sgExames->setCurrentCell(0, 0);
}

void TfrmExamePorPaciente::spbtnPesqPacClick()
{
    QString codigo;
    TfrmPesquisaPacientes pesquisa(this);
    pesquisa.Pesquisa(codigo);
    // An empty code means no patient was chosen; the form then stays as it was.
    if (codigo.isEmpty()) return;
    edtCodPac->setText(codigo);
    // setText does not emit editingFinished, so the lookup has to be called directly.
    edtCodPacExit();
    btnAutorizacao->setFocus();
}

// Keeps the day as the text shown in the grid; btnAutorizacaoClick turns it back into a date. A
// click on the blank row changes nothing.
void TfrmExamePorPaciente::sgExamesClick(int linha)
{
    if (!sgExames->item(linha, cAgendado)) return;
    DataSelecionada = sgExames->item(linha, cAgendado)->text();
    UnidadeSelecionada = sgExames->item(linha, cUnidade)->text();
}

// The day and unit of the clicked row, or of the current row without a
// click; the patient's header row and the exams of that day there.
void TfrmExamePorPaciente::btnAutorizacaoClick()
{
    // currentRow is -1 when no cell is current; row 0 is used then, and the next test tells
    // whether it holds a booking.
    const int linha = std::max(0, sgExames->currentRow());
    QTableWidgetItem* sol = sgExames->item(linha, cSolicitado);
    if (!sol || sol->text().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Não há Exame Agendado!"));
        return;
    }
    // A clicked day takes precedence over the current row, and the unit on the next line follows
    // the same rule. Both are set together by sgExamesClick and cleared together by limpa.
    const QString data = DataSelecionada.isEmpty() ? sgExames->item(linha, cAgendado)->text() : DataSelecionada;
    const QString unidade = UnidadeSelecionada.isEmpty() ? sgExames->item(linha, cUnidade)->text() : UnidadeSelecionada;
    const qint64 paciente = edtCodPac->text().trimmed().toLongLong();
    DbConnection& con = dmConexao->SQLConexao;
    try {
        TfrmImpressaoAutorizacao rel;
        const QVariantList pCab{paciente, unidade.toLongLong()};
        // The order follows the placeholders of kSqlExames: patient, unit, day. An EConvertError
        // raised here leaves before anything is logged or printed and ends in the same message as
        // an empty grid.
        const QVariantList pEx{paciente, unidade.toLongLong(), TFuncaoGeral::TextoParaData(data)};
        TFuncaoConfig::GravaComandoSQL(comValores(QString::fromLatin1(kSqlCabecalho), pCab), windowTitle());
        TFuncaoConfig::GravaComandoSQL(comValores(QString::fromLatin1(kSqlExames), pEx), windowTitle());
        // The row is taken by value because it is changed: the birth date at its end is removed
        // and the age in years appended, or a null value if the date is invalid. The report thus
        // gets as many columns as the query returned.
        for (QVariantList v : con.select(QString::fromLatin1(kSqlCabecalho), pCab)) {
            const QDate nasc = v.takeLast().toDate();
            v << (nasc.isValid() ? QVariant(TFuncaoGeral::Idade(nasc)) : QVariant());
            rel.sdsPacientes << v;
        }
        rel.sdsAgendaExa = con.select(QString::fromLatin1(kSqlExames), pEx);
        if (!TReportOutput::PrintDefault(rel.Gera()))
            TFuncaoGeral::Mensagem(S("Não foi possível imprimir a autorização. Verifique a impressora padrão."));
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(windowTitle() + QStringLiteral(": ") + e.message());
    } catch (const EConvertError&) {
        TFuncaoGeral::Mensagem(S("Não há Exame Agendado!"));
    }
}

// Works from the current row alone and ignores the remembered day and unit, since the booking's
// own code identifies what to print.
void TfrmExamePorPaciente::btnAutorizacaoUnicaClick()
{
    const int linha = std::max(0, sgExames->currentRow());
    QTableWidgetItem* sol = sgExames->item(linha, cSolicitado);
    if (!sol || sol->text().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Não há Exame Agendado!"));
        return;
    }
    // Booking code first, then patient, as kSqlUnica expects them.
    const QVariantList p{sgExames->item(linha, cCodigo)->text().toLongLong(), edtCodPac->text().trimmed().toLongLong()};
    try {
        TFuncaoConfig::GravaComandoSQL(comValores(QString::fromLatin1(kSqlUnica), p), windowTitle());
        // Declared before the report, so the data source is destroyed after it and is still alive
        // while Gera reads from it.
        TDbReportSource fonte(dmConexao->SQLConexao, QString::fromLatin1(kSqlUnica), p);
        Tfrm_impressao_ex2 rel;
        if (!TReportOutput::PrintDefault(rel.Gera(fonte)))
            TFuncaoGeral::Mensagem(S("Não foi possível imprimir a autorização. Verifique a impressora padrão."));
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(windowTitle() + QStringLiteral(": ") + e.message());
    }
}
