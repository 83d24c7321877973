/*
 * Lists the exam bookings that match a patient, a professional, an exam type, a place and two date
 * periods. Each code edit resolves to a name when it is left, and F2 in it opens the matching
 * search, which ends in the same look-up. The names matter beyond display: btnConsultarClick
 * applies a code only when its name is filled. The result stays in m_linhas, whose index equals
 * the grid row, so that moving through the grid can show the professional and place of the current
 * booking below it.
 */
#include "UHistoricoExames.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "UDMConexao.h"
#include "UExamesPesquisa.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmHistoricoExames);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
// Each of these statements binds one code and returns the name as its first column, the form
// ExamesPesquisa::Nome needs.
const char* kNomePaciente = "select NOME_PACIENTES from PACIENTES where CODI_PACIENTES = ?";
const char* kNomeServidor = "select NOME from FUNCIONARIOS where COD = ?";
const char* kNomeTipo = "select DESCRICAO from TIPO_EXAME where COD = ?";
const char* kNomeLocal = "select NOME from LOCAL_EXAME where CODIGO = ?";
} // namespace

TfrmHistoricoExames::TfrmHistoricoExames(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmHistoricoExames"));
    setWindowTitle(QStringLiteral("Historico de Exames"));
    // The window passes itself as event filter, which is how eventFilter gets to see F2 in these
    // edits.
    auto codigo = [this](const char* nome) { return ExamesCampos::Codigo(this, nome, this); };
    auto ro = [this](const char* nome) { return ExamesCampos::Leitura(this, nome); };
    auto data = [this](const char* nome) { return ExamesCampos::Data(this, nome); };
    edtPaciente = codigo("edtPaciente");
    edtNomePaciente = ro("edtNomePaciente");
    edtServidor = codigo("edtServidor");
    edtNomeServidor = ro("edtNomeServidor");
    edtTipo = codigo("edtTipo");
    edtNomeTipo = ro("edtNomeTipo");
    edtLocal = codigo("edtLocal");
    edtNomeLocal = ro("edtNomeLocal");
    mskSolInicial = data("mskSolInicial");
    mskSolFinal = data("mskSolFinal");
    mskAgeInicial = data("mskAgeInicial");
    mskAgeFinal = data("mskAgeFinal");
    btnConsultar = botao<QPushButton>(this, "btnConsultar", QStringLiteral("Consultar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    grdHistorico = new QTableWidget(0, 4, this);
    grdHistorico->setAccessibleName(QStringLiteral("Histórico de exames"));
    grdHistorico->setObjectName(QStringLiteral("grdHistorico"));
    grdHistorico->setHorizontalHeaderLabels({S("Solicitação"), QStringLiteral("Agendamento"), QStringLiteral("Paciente"), QStringLiteral("Tipo Exame")});
    grdHistorico->verticalHeader()->hide();
    grdHistorico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdHistorico->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdHistorico->setColumnWidth(2, 250);
    grdHistorico->setColumnWidth(3, 220);
    edtServidorLinha = ro("edtServidorLinha");
    edtLocalLinha = ro("edtLocalLinha");
    lblQuant = componente<QLabel>(this, "lblQuant");

    auto* g = new QGridLayout;
    int r = 0;
    // One layout row per code; the r++ in the last addWidget moves on to the next. The name spans
    // three columns.
    for (auto [rot, cod, nome] : {std::tuple{"Paciente:", edtPaciente, edtNomePaciente}, std::tuple{"Servidor:", edtServidor, edtNomeServidor},
                                  std::tuple{"Tipo Exame:", edtTipo, edtNomeTipo}, std::tuple{"Local:", edtLocal, edtNomeLocal}}) {
        g->addWidget(rotulo(S(rot), cod, this), r, 0);
        g->addWidget(cod, r, 1);
        g->addWidget(nome, r++, 2, 1, 3);
    }
    auto periodo = [this](const QString& titulo, QLineEdit* a, QLineEdit* b) {
        auto* gb = new QGroupBox(titulo, this);
        auto* l = new QHBoxLayout(gb);
        l->addWidget(rotulo(QStringLiteral("Inicial:"), a, gb));
        l->addWidget(a);
        l->addWidget(rotulo(QStringLiteral("Final:"), b, gb));
        l->addWidget(b);
        return gb;
    };
    auto* lp = new QHBoxLayout;
    lp->addWidget(periodo(S("  Data de Solicitação  "), mskSolInicial, mskSolFinal));
    lp->addWidget(periodo(QStringLiteral("  Data de Agendamento  "), mskAgeInicial, mskAgeFinal));
    auto* ll = new QGridLayout;
    ll->addWidget(rotulo(QStringLiteral("Servidor.:"), edtServidorLinha, this), 0, 0);
    ll->addWidget(edtServidorLinha, 0, 1);
    ll->addWidget(rotulo(QStringLiteral("Local.:"), edtLocalLinha, this), 1, 0);
    ll->addWidget(edtLocalLinha, 1, 1);
    ll->addWidget(lblQuant, 0, 2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(lp);
    l->addWidget(grdHistorico, 1);
    l->addLayout(ll);
    l->addLayout(linhaDeBotoes({btnConsultar, btnFechar}));

    // Pesquisa relies on these connections: it emits editingFinished itself to start the look-up
    // of the code it has set.
    connect(edtPaciente, &QLineEdit::editingFinished, this, &TfrmHistoricoExames::edtPacienteExit);
    connect(edtServidor, &QLineEdit::editingFinished, this, &TfrmHistoricoExames::edtServidorExit);
    connect(edtTipo, &QLineEdit::editingFinished, this, &TfrmHistoricoExames::edtTipoExit);
    connect(edtLocal, &QLineEdit::editingFinished, this, &TfrmHistoricoExames::edtLocalExit);
    connect(btnConsultar, &QPushButton::clicked, this, &TfrmHistoricoExames::btnConsultarClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    // The grid shows columns 0 to 3 of the query; 4 (SERVIDOR) and 5 (LOCAL) appear only here. Row
    // -1, sent when the grid is emptied, fails the check and clears both edits.
    connect(grdHistorico, &QTableWidget::currentCellChanged, this, [this](int linha) {
        const bool ok = linha >= 0 && linha < m_linhas.size();
        edtServidorLinha->setText(ok ? m_linhas[linha].value(4).toString() : QString());
        edtLocalLinha->setText(ok ? m_linhas[linha].value(5).toString() : QString());
    });
}

// The edits outlive this class's part of the object, since the QWidget base deletes them. Cutting
// their signals first keeps a late editingFinished from running a look-up on a half-destroyed
// window.
TfrmHistoricoExames::~TfrmHistoricoExames()
{
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->disconnect(this);
}

// Both date pairs are handed to PeriodoMesAtual after the base has done its part. A pair that is
// filled becomes a condition of the query, and the two are joined by "and", so a booking must then
// satisfy both periods.
void TfrmHistoricoExames::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(mskSolInicial, mskSolFinal, 10);
    TFuncaoGeral::PeriodoMesAtual(mskAgeInicial, mskAgeFinal, 10);
    lblQuant->setText(QStringLiteral("Quant. 0"));
}

bool TfrmHistoricoExames::eventFilter(QObject* watched, QEvent* event)
{
    // The type test must come first, as the cast to QKeyEvent holds only for key events. Returning
    // true consumes F2, so the edit does not get it; other keys and other widgets go on to the
    // base.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2)
        for (QLineEdit* e : {edtPaciente, edtServidor, edtTipo, edtLocal})
            if (watched == e) {
                Pesquisa(e);
                return true;
            }
    return TfrmCustomBase::eventFilter(watched, event);
}

// An empty or unknown code returns an empty text, which removes the old name and with it the
// filter. The same holds for the three look-ups below.
void TfrmHistoricoExames::edtPacienteExit() { edtNomePaciente->setText(ExamesPesquisa::Nome(QLatin1String(kNomePaciente), edtPaciente->text())); }
void TfrmHistoricoExames::edtServidorExit() { edtNomeServidor->setText(ExamesPesquisa::Nome(QLatin1String(kNomeServidor), edtServidor->text())); }
void TfrmHistoricoExames::edtTipoExit() { edtNomeTipo->setText(ExamesPesquisa::Nome(QLatin1String(kNomeTipo), edtTipo->text())); }
void TfrmHistoricoExames::edtLocalExit() { edtNomeLocal->setText(ExamesPesquisa::Nome(QLatin1String(kNomeLocal), edtLocal->text())); }

// Runs the search that belongs to the given edit and picks the control that gets the focus
// afterwards, so that repeated F2 leads from patient to professional, type, place and the query
// button. The last branch takes any other edit as the place; eventFilter passes only the four code
// edits.
void TfrmHistoricoExames::Pesquisa(QLineEdit* codigo)
{
    QString c;
    QWidget* proximo = nullptr;
    if (codigo == edtPaciente) {
        c = ExamesPesquisa::Paciente(this);
        proximo = edtServidor;
    } else if (codigo == edtServidor) {
        // The list offers only professionals with a physician activity, while a typed code is
        // looked up among all of FUNCIONARIOS.
        c = ExamesPesquisa::Escolhe(QStringLiteral("Profissional"), QLatin1String(ExamesPesquisa::kSqlMedicos), QStringLiteral("Nome"), 280);
        proximo = edtTipo;
    } else if (codigo == edtTipo) {
        // DESCRICAO is aliased to NOME, and CODIGO to COD in the next search, because Escolhe
        // reads its columns by those two names.
        c = ExamesPesquisa::Escolhe(QStringLiteral("Tipo de Exame"),
                                    QStringLiteral("select COD, DESCRICAO as NOME from TIPO_EXAME order by DESCRICAO"),
                                    QStringLiteral("Nome"), 280);
        proximo = edtLocal;
    } else {
        // Only places with at least one row in TIPOXLOCAL are offered; a typed code of another
        // place still resolves in edtLocalExit.
        c = ExamesPesquisa::Escolhe(QStringLiteral("Local"),
                                    QStringLiteral("select l.CODIGO as COD, l.NOME from LOCAL_EXAME l where exists "
                                                   "(select 1 from TIPOXLOCAL x where x.LOCAL = l.CODIGO) order by l.NOME"),
                                    QStringLiteral("Nome"), 260);
        proximo = btnConsultar;
    }
    // No choice leaves the code, its name and the focus as they were.
    if (c.isEmpty()) return;
    codigo->setText(c);
    // setText emits no editingFinished, so it is emitted here; the connection then reaches the
    // look-up that fits this edit. Without it the name would stay empty or old, and the query
    // depends on that name.
    Q_EMIT codigo->editingFinished();
    proximo->setFocus();
}

void TfrmHistoricoExames::btnConsultarClick()
{
    // The column order is a contract: the grid and the current-row handler read by position. All
    // joins are inner, so a booking without a matching type, professional, place or patient does
    // not appear. "1 = 1" lets every filter start with " and ".
    QString sql = QStringLiteral("select a.SOLICITACAO, a.DATA, p.NOME_PACIENTES, t.DESCRICAO as TIPO, f.NOME as SERVIDOR, l.NOME as LOCAL "
                                 "from AGENDA_EXAME a join TIPO_EXAME t on t.COD = a.TIPO join FUNCIONARIOS f on f.COD = a.MEDICO "
                                 "join LOCAL_EXAME l on l.CODIGO = a.LOCAL join PACIENTES p on p.CODI_PACIENTES = a.PACIENTE where 1 = 1");
    QVariantList p;
    // The name decides and the code is bound. With patient 12 and type 7 both resolved, the text
    // gains " and a.PACIENTE = ? and a.TIPO = ?" and p is [12, 7]; a code without a name adds
    // nothing.
    auto filtro = [&](QLineEdit* nome, QLineEdit* codigo, const char* campo) {
        if (nome->text().trimmed().isEmpty()) return;
        sql += QStringLiteral(" and ") + QLatin1String(campo) + QStringLiteral(" = ?");
        p << codigo->text().trimmed().toLongLong();
    };
    filtro(edtNomePaciente, edtPaciente, "a.PACIENTE");
    filtro(edtNomeServidor, edtServidor, "a.MEDICO");
    filtro(edtNomeTipo, edtTipo, "a.TIPO");
    filtro(edtNomeLocal, edtLocal, "a.LOCAL");
    // Returns false only for an invalid date, to stop the query. A period with either end empty is
    // skipped and counts as success. "between" includes both ends, so a period from the 5th to the
    // 9th covers five days.
    auto periodo = [&](QLineEdit* a, QLineEdit* b, const char* campo, const char* msgIni, const char* msgFim) {
        if (TFuncaoGeral::DataVazia(a->text()) || TFuncaoGeral::DataVazia(b->text())) return true;
        if (!TFuncaoGeral::DataValida(a->text())) {
            TFuncaoGeral::Mensagem(S(msgIni), a);
            return false;
        }
        if (!TFuncaoGeral::DataValida(b->text())) {
            TFuncaoGeral::Mensagem(S(msgFim), b);
            return false;
        }
        sql += QStringLiteral(" and ") + QLatin1String(campo) + QStringLiteral(" between ? and ?");
        p << TFuncaoGeral::TextoParaData(a->text()) << TFuncaoGeral::TextoParaData(b->text());
        return true;
    };
    // Both periods are checked before the select, so after an error message the former rows and
    // count are still in place.
    if (!periodo(mskSolInicial, mskSolFinal, "a.SOLICITACAO", "Data de solicitação inicial inválida", "Data de solicitação final inválida"))
        return;
    if (!periodo(mskAgeInicial, mskAgeFinal, "a.DATA", "Data de agendamento inicial inválida", "Data de agendamento final inválida"))
        return;
    sql += QStringLiteral(" order by p.NOME_PACIENTES, a.SOLICITACAO, a.DATA, t.DESCRICAO");
    // Replaced before the grid is touched, because the changes below call the current-row handler,
    // which reads m_linhas.
    m_linhas = dmConexao->SQLConexao.select(sql, p);
    // Going through zero rows drops the current cell. Otherwise setCurrentCell(0, 0) could be no
    // change at all, and the professional and place of the former result would stay on display.
    grdHistorico->setRowCount(0);
    grdHistorico->setRowCount(m_linhas.size());
    for (int r = 0; r < m_linhas.size(); ++r) {
        const QVariantList& v = m_linhas[r];
        grdHistorico->setItem(r, 0, new QTableWidgetItem(TFuncaoGeral::FormataData(v.value(0).toDate())));
        grdHistorico->setItem(r, 1, new QTableWidgetItem(TFuncaoGeral::FormataData(v.value(1).toDate())));
        grdHistorico->setItem(r, 2, new QTableWidgetItem(v.value(2).toString()));
        grdHistorico->setItem(r, 3, new QTableWidgetItem(v.value(3).toString()));
    }
    // Fires the current-row handler for the first booking. With no rows it is skipped, and the two
    // edits stay cleared.
    if (!m_linhas.isEmpty()) grdHistorico->setCurrentCell(0, 0);
    lblQuant->setText(QStringLiteral("Quant. ") + QString::number(m_linhas.size()));
    // Comes last, so the empty grid and "Quant. 0" are already set when the message is given.
    if (m_linhas.isEmpty()) TFuncaoGeral::Mensagem(QStringLiteral("Nenhum Registro Encontrado!"));
}
