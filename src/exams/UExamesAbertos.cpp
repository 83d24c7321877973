/*
 * Searches exam bookings by patient, professional, speciality and date range and lists them in a
 * grid, with the exam type of the current row in an edit below. Leaving a patient or professional
 * code, or picking one from its search, fills the name beside it; the query itself reads the
 * codes, not the names. btnPesquisarClick keeps the result in m_linhas and copies all but its last
 * column to the grid. Grid row and m_linhas index must stay equal, since the current-row handler
 * uses one to index the other.
 */
#include "UExamesAbertos.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UExamesPesquisa.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmExamesAbertos);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
} // namespace

TfrmExamesAbertos::TfrmExamesAbertos(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmExamesAbertos"));
    setWindowTitle(QStringLiteral("Exames em Aberto"));
    auto codigo = [this](const char* nome) { return ExamesCampos::Codigo(this, nome); };
    auto ro = [this](const char* nome) { return ExamesCampos::Leitura(this, nome); };
    edtPaciente = codigo("edtPaciente");
    edtNomePaciente = ro("edtNomePaciente");
    edtMedico = codigo("edtMedico");
    edtNomeMedico = ro("edtNomeMedico");
    edtEspecialidade = codigo("edtEspecialidade");
    edtNomeEspecialidade = componente<QLineEdit>(this, "edtNomeEspecialidade");
    edtNomeEspecialidade->setAccessibleName(QStringLiteral("Nome da especialidade"));
    spbtnPesqPac = botao<QToolButton>(this, "spbtnPesqPac", QStringLiteral("..."));
    spbtnPesqPac->setToolTip(QStringLiteral("para chamar o formulário de pesquisa"));
    spbtnPesqMed = botao<QToolButton>(this, "spbtnPesqMed", QStringLiteral("..."));
    mskDataDe = componente<QLineEdit>(this, "mskDataDe");
    mskDataAte = componente<QLineEdit>(this, "mskDataAte");
    // With this mask, text() of an empty edit still returns the slashes ("//"), so emptiness is
    // asked of DataVazia and not of isEmpty().
    for (QLineEdit* e : {mskDataDe, mskDataAte}) e->setInputMask(QStringLiteral("99/99/9999;_"));
    grdExames = new QTableWidget(0, 5, this);
    grdExames->setAccessibleName(S("Exames em aberto"));
    grdExames->setObjectName(QStringLiteral("grdExames"));
    grdExames->setHorizontalHeaderLabels({S("Cód. Paciente"), S("Cód. Médico"), QStringLiteral("Data"), S("Solicitação"),
                                          QStringLiteral("Especialidade")});
    grdExames->verticalHeader()->hide();
    grdExames->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdExames->setSelectionBehavior(QAbstractItemView::SelectRows);
    edtDescricao = ro("edtDescricao");
    edtDescricao->setAccessibleName(S("Descrição do exame"));
    edtNomeEspecialidade->setAccessibleName(S("Nome da especialidade"));
    btnPesquisar = botao<QPushButton>(this, "btnPesquisar", QStringLiteral("Pesquisar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* g = new QGridLayout;
    int r = 0;
    // All tuples of the list must have one type, hence the cast of nullptr for the row without a
    // search button. The r++ in the last addWidget closes each row, so r is 3 when the date row is
    // laid out.
    for (auto [rot, cod, bt, nome] : {std::tuple{"Paciente:", edtPaciente, spbtnPesqPac, edtNomePaciente},
                                      std::tuple{"Médico:", edtMedico, spbtnPesqMed, edtNomeMedico},
                                      std::tuple{"Especialidade:", edtEspecialidade, static_cast<QToolButton*>(nullptr), edtNomeEspecialidade}}) {
        g->addWidget(rotulo(S(rot), cod, this), r, 0);
        g->addWidget(cod, r, 1);
        if (bt) {
            ExamesCampos::NomeiaBotao(bt, S(rot));
            g->addWidget(bt, r, 2);
        }
        g->addWidget(nome, r++, 3, 1, 3);
    }
    g->addWidget(rotulo(QStringLiteral("Data de:"), mskDataDe, this), r, 0);
    g->addWidget(mskDataDe, r, 1);
    g->addWidget(rotulo(S("até"), mskDataAte, this), r, 2);
    g->addWidget(mskDataAte, r, 3);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(grdExames, 1);
    l->addWidget(edtDescricao);
    l->addLayout(linhaDeBotoes({btnPesquisar, btnFechar}));

    connect(edtPaciente, &QLineEdit::editingFinished, this, &TfrmExamesAbertos::edtPacienteExit);
    connect(edtMedico, &QLineEdit::editingFinished, this, &TfrmExamesAbertos::edtMedicoExit);
    connect(spbtnPesqPac, &QToolButton::clicked, this, &TfrmExamesAbertos::spbtnPesqPacClick);
    connect(spbtnPesqMed, &QToolButton::clicked, this, &TfrmExamesAbertos::spbtnPesqMedClick);
    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmExamesAbertos::btnPesquisarClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    // Column 5 of the query, the type's description, has no grid column and is shown here. The
    // range check covers row -1, which arrives when the grid is emptied and clears the edit.
    connect(grdExames, &QTableWidget::currentCellChanged, this, [this](int linha) {
        edtDescricao->setText(linha >= 0 && linha < m_linhas.size() ? m_linhas[linha].value(5).toString() : QString());
    });
}

// The child edits are destroyed by the QWidget base, after this class's part is gone. An edit that
// loses the focus then could still emit editingFinished into edtPacienteExit or edtMedicoExit, so
// the connections are cut first.
TfrmExamesAbertos::~TfrmExamesAbertos()
{
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->disconnect(this);
}

// The name is cleared before the look-up so that no earlier patient's name stays beside a new
// code. A patient marked FALECIDO = 'S' counts as not found; the null test is needed because in
// SQL null <> 'S' is not true.
void TfrmExamesAbertos::edtPacienteExit()
{
    edtNomePaciente->clear();
    const QString c = edtPaciente->text().trimmed();
    if (c.isEmpty()) return;
    const QString nome = ExamesPesquisa::Nome(
        QStringLiteral("select NOME_PACIENTES from PACIENTES where CODI_PACIENTES = ? and (FALECIDO is null or FALECIDO <> 'S')"), c);
    if (nome.isEmpty()) {
        TFuncaoGeral::Mensagem(S("Paciente não encontrado!"), edtPaciente);
        return;
    }
    edtNomePaciente->setText(nome);
}

void TfrmExamesAbertos::edtMedicoExit()
{
    // Nome returns an empty text for an empty or unknown code, so this one assignment also clears
    // an old name.
    edtNomeMedico->setText(ExamesPesquisa::Nome(QStringLiteral("select NOME from FUNCIONARIOS where COD = ?"), edtMedico->text()));
}

void TfrmExamesAbertos::spbtnPesqPacClick()
{
    const QString c = ExamesPesquisa::Paciente(this);
    if (c.isEmpty()) return;
    edtPaciente->setText(c);
    // setText does not emit editingFinished, so the name look-up is called by hand.
    edtPacienteExit();
    edtEspecialidade->setFocus();
}

// The active physicians the logged user may type for.
void TfrmExamesAbertos::spbtnPesqMedClick()
{
    // Escolhe takes a finished statement without bound values, so the user's code is written into
    // the text. It passes through a 64-bit integer first, which leaves nothing but a number to
    // append; without dmGeral it is 0.
    const QString usuario = QString::number(dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
    const QString c = ExamesPesquisa::Escolhe(
        S("Médicos"),
        QStringLiteral("select distinct f.COD, f.NOME from FUNCIONARIOS f join USUARIOSFUNC u on u.FUNCIONARIO = f.COD "
                       "join FUNCESP e on e.CODFUNC = f.COD join CBO c on c.CODIGO = e.CBO "
                       "where u.USUARIO = ")
            + usuario + QStringLiteral(" and f.ATIVO = 'S' and e.ATIVO = 'S' and c.MEDICO = 1 order by f.NOME"),
        S("Nome do Médico"), 280);
    if (c.isEmpty()) return;
    edtMedico->setText(c);
    edtMedicoExit();
    edtPaciente->setFocus();
}

// The bookings of the typed patient, professional and speciality whose exam
// date lies in the typed range; an empty field filters nothing.
void TfrmExamesAbertos::btnPesquisarClick()
{
    // The "1 = 1" lets each filter below append " and ..." without knowing whether it is the
    // first. The inner joins drop bookings whose place or type has no row, although no column of
    // LOCAL_EXAME is read.
    QString sql = QStringLiteral("select a.PACIENTE, a.MEDICO, a.DATA, a.SOLICITACAO, a.ESPECIALIDADE, t.DESCRICAO from AGENDA_EXAME a "
                                 "join LOCAL_EXAME l on l.CODIGO = a.LOCAL join TIPO_EXAME t on t.COD = a.TIPO where 1 = 1");
    QVariantList p;
    // Text and values grow together, so the placeholders match p in order. Patient 12 and
    // speciality 3 give " and a.PACIENTE = ? and a.ESPECIALIDADE = ?" with p = [12, 3].
    for (auto [e, campo] : {std::pair{edtPaciente, "a.PACIENTE"}, std::pair{edtMedico, "a.MEDICO"},
                            std::pair{edtEspecialidade, "a.ESPECIALIDADE"}})
        if (!e->text().trimmed().isEmpty()) {
            sql += QStringLiteral(" and ") + QLatin1String(campo) + QStringLiteral(" = ?");
            p << e->text().trimmed().toLongLong();
        }
    // Each end works alone and includes its own day. An invalid date returns before the select, so
    // the previous result stays in the grid.
    for (auto [e, op] : {std::pair{mskDataDe, ">="}, std::pair{mskDataAte, "<="}}) {
        if (TFuncaoGeral::DataVazia(e->text())) continue;
        if (!TFuncaoGeral::DataValida(e->text())) {
            TFuncaoGeral::Mensagem(S("Data inválida"), e);
            return;
        }
        sql += QStringLiteral(" and a.DATA ") + QLatin1String(op) + QStringLiteral(" ?");
        p << TFuncaoGeral::TextoParaData(e->text());
    }
    sql += QStringLiteral(" order by a.DATA, a.SOLICITACAO");
    m_linhas = dmConexao->SQLConexao.select(sql, p);
    // Emptying the grid first drops the current cell. Without that, setCurrentCell(0, 0) below
    // would be no change when the first cell was already current, and the description would keep
    // the former result's text.
    grdExames->setRowCount(0);
    grdExames->setRowCount(m_linhas.size());
    for (int r = 0; r < m_linhas.size(); ++r) {
        const QVariantList& v = m_linhas[r];
        grdExames->setItem(r, 0, new QTableWidgetItem(v.value(0).toString()));
        grdExames->setItem(r, 1, new QTableWidgetItem(v.value(1).toString()));
        grdExames->setItem(r, 2, new QTableWidgetItem(TFuncaoGeral::FormataData(v.value(2).toDate())));
        grdExames->setItem(r, 3, new QTableWidgetItem(TFuncaoGeral::FormataData(v.value(3).toDate())));
        grdExames->setItem(r, 4, new QTableWidgetItem(v.value(4).toString()));
    }
    if (!m_linhas.isEmpty()) grdExames->setCurrentCell(0, 0);
}
