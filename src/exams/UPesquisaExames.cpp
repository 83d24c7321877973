/*
 * Searches the exam bookings by one of seven criteria and returns the code of the chosen one.
 * Pesquisa runs a first search, shows the window modally and hands back Resultado, which
 * btnSelecionarClick fills from the current row before accepting. The checked radio button decides
 * which fields btnPesquisarClick reads and which condition it adds to the statement. The search
 * button also works as a state flag: a search turns it off, and typing in a field or clicking a
 * criterion turns it on again.
 */
#include "UPesquisaExames.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralDatas.h"
#include "ULayout.h"
#include "UTerritorio.h"
#include "UValidadorMaiusculas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmPesquisaExames);

namespace {
// The order must match TCriterio: the index of a caption is the value criterio() returns and
// btnPesquisarClick compares.
const char* const kCriterios[] = {"Data da Solicitação", "Data do Agendamento", "Servidor Solicitante", "Local do Exame ",
                                  "Tipo de Exame",       "Código do Paciente",  "Nome do Paciente"};
// The session's date wins over the computer's, which serves when there is no dmGeral or its date
// is not valid.
QDate hoje() { return dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate(); }
} // namespace

TfrmPesquisaExames::TfrmPesquisaExames(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPesquisaExames"));
    setWindowTitle(QStringLiteral("Pesquisa Exames"));
    cdsPesquisa = new TClientDataSet(this, QStringLiteral("cdsPesquisa"));
    if (dmConexao) cdsPesquisa->SetConnection(&dmConexao->SQLConexao);
    auto* grp = new QGroupBox(QStringLiteral("Selecionar por:"), this);
    auto* gg = new QGridLayout(grp);
    for (int i = 0; i < 7; ++i) {
        rbCriterio[i] = new QRadioButton(QString::fromUtf8(kCriterios[i]), grp);
        rbCriterio[i]->setObjectName(QStringLiteral("rbCriterio%1").arg(i));
        // Four buttons to a row: index 5 goes to row 1, column 1.
        gg->addWidget(rbCriterio[i], i / 4, i % 4);
        connect(rbCriterio[i], &QRadioButton::clicked, this, [this, i] { CriterioClick(i); });
    }
    // setChecked does not emit clicked, so CriterioClick does not run here. That is why the filter
    // field is hidden by hand at the end of the constructor.
    rbCriterio[0]->setChecked(true);
    edtDataIni = componente<QLineEdit>(this, "edtDataIni");
    edtDataFim = componente<QLineEdit>(this, "edtDataFim");
    for (QLineEdit* e : {edtDataIni, edtDataFim}) {
        // With this mask an empty field reads as "//", which does not parse as a date, so the
        // search treats it as not given.
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaximumWidth(100);
        // textEdited is emitted for the user's typing and not for setText, so filling the dates
        // from code leaves the button as it is.
        connect(e, &QLineEdit::textEdited, this, [this] { btnPesquisar->setEnabled(true); });
    }
    edtFiltro = componente<QLineEdit>(this, "edtFiltro");
    edtFiltro->setValidator(new TValidadorMaiusculas(nullptr, edtFiltro));
    connect(edtFiltro, &QLineEdit::textEdited, this, [this] { btnPesquisar->setEnabled(true); });
    btnPesquisar = botao<QPushButton>(this, "btnPesquisar", QStringLiteral("Pesquisar"));
    grdPesquisa = Territorio::grade(this, "grdPesquisa", cdsPesquisa, m_modelo,
                                    {QStringLiteral("SOLICITACAO"), QStringLiteral("DATA"), QStringLiteral("NOME_PACIENTES"),
                                     QStringLiteral("TIPO"), QStringLiteral("LOCAL")},
                                    {QStringLiteral("Solicitação"), QStringLiteral("Dt.Agend."), QStringLiteral("Nome do Paciente"),
                                     QStringLiteral("Tipo de Exame"), QStringLiteral("Local do Exame")});
    lblRegistros = new QLabel(QStringLiteral("0 Registros"), this);
    lblProfissional = new QLabel(this);
    btnSelecionar = botao<QPushButton>(this, "btnSelecionar", QStringLiteral("Selecionar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(grp);
    auto* lp = new QHBoxLayout;
    lp->addWidget(rotulo(QStringLiteral("De:"), edtDataIni, this));
    lp->addWidget(edtDataIni);
    lp->addWidget(rotulo(QStringLiteral("a"), edtDataFim, this));
    lp->addWidget(edtDataFim);
    lp->addWidget(edtFiltro, 1);
    lp->addWidget(btnPesquisar);
    l->addLayout(lp);
    l->addWidget(grdPesquisa, 1);
    auto* lr = new QHBoxLayout;
    lr->addWidget(lblRegistros);
    lr->addStretch();
    lr->addWidget(new QLabel(QStringLiteral("Nome do Profissional.:"), this));
    lr->addWidget(lblProfissional);
    l->addLayout(lr);
    l->addLayout(linhaDeBotoes({btnSelecionar, btnFechar}));
    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmPesquisaExames::btnPesquisarClick);
    connect(btnSelecionar, &QPushButton::clicked, this, &TfrmPesquisaExames::btnSelecionarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdPesquisa, &QTableView::doubleClicked, this, [this](const QModelIndex&) { btnSelecionarClick(); });
    // Keeps the professional's name in step with the current row. The empty check clears the name
    // of an earlier search when the new one finds nothing.
    cdsPesquisa->AfterScroll = [this](TClientDataSet& ds) {
        lblProfissional->setText(ds.IsEmpty() ? QString() : ds.FieldByName(QStringLiteral("SERVIDOR"))->AsString());
    };
    const QString dia = hoje().toString(QStringLiteral("dd/MM/yyyy"));
    edtDataIni->setText(dia);
    edtDataFim->setText(dia);
    edtFiltro->hide();
}

int TfrmPesquisaExames::criterio() const
{
    for (int i = 0; i < 7; ++i)
        if (rbCriterio[i]->isChecked()) return i;
    return 0;
}

QString TfrmPesquisaExames::Pesquisa()
{
    resize(width(), 433);
    // Cleared on each call, so closing the window without a choice returns empty text and not the
    // code of an earlier call.
    Resultado.clear();
    btnPesquisarClick();
    if (AoExibir) {
        QTimer::singleShot(0, this, [this] {
            // The hook is copied first, so the running function stays alive even if it replaces or
            // clears AoExibir.
            const auto gancho = AoExibir;
            if (gancho && isVisible()) gancho(*this);
            if (isVisible()) reject();
        });
    }
    exec();
    return Resultado;
}

void TfrmPesquisaExames::CriterioClick(int c)
{
    // Checks the button itself, so code may call this method without a click. As setChecked emits
    // no clicked signal, the method does not call itself again.
    rbCriterio[c]->setChecked(true);
    btnPesquisar->setEnabled(true);
    const bool datas = c == crSolicitacao || c == crAgendamento;
    edtFiltro->setVisible(!datas);
    FocaControle(datas ? edtDataIni : edtFiltro);
}

// Typed values go as bound parameters; codes must be whole numbers.
void TfrmPesquisaExames::btnPesquisarClick()
{
    // Turned off before the checks below, so after a refused period or code it also stays off
    // until the user edits a field or clicks a criterion.
    btnPesquisar->setEnabled(false);
    const int c = criterio();
    // The limit on the request date holds for each criterion, a search by booking date included.
    // With 90 days, a request made 89 days ago is found and one made exactly 90 days ago is not.
    // The cast gives the placeholder a type within the date subtraction.
    QString sql = QStringLiteral(
        "select a.CODIGO, a.SOLICITACAO, a.DATA, p.NOME_PACIENTES, t.DESCRICAO as TIPO, l.NOME as LOCAL, f.NOME as SERVIDOR "
        "from AGENDA_EXAME a left join PACIENTES p on p.CODI_PACIENTES = a.PACIENTE left join TIPO_EXAME t on t.COD = a.TIPO "
        "left join LOCAL_EXAME l on l.CODIGO = a.LOCAL left join FUNCIONARIOS f on f.COD = a.MEDICO "
        "where a.SOLICITACAO > current_date - cast(? as integer)");
    QVariantList p{TFuncaoConfig::LeConfigAuxDias(QStringLiteral("Exame_Consulta"), 90)};
    const QString filtro = edtFiltro->text().trimmed();
    if (c == crSolicitacao || c == crAgendamento) {
        if (TFuncaoGeral::PeriodoInvalido(edtDataIni, edtDataFim)) return;
        const QString campo = c == crSolicitacao ? QStringLiteral("a.SOLICITACAO") : QStringLiteral("a.DATA");
        const QDate ini = QDate::fromString(edtDataIni->text(), QStringLiteral("dd/MM/yyyy"));
        const QDate fim = QDate::fromString(edtDataFim->text(), QStringLiteral("dd/MM/yyyy"));
        // Each bound is added by itself, so one date alone gives an open range: only "De" filled
        // finds everything from that day on. With neither, the search falls back to today alone.
        if (ini.isValid()) {
            sql += QStringLiteral(" and ") + campo + QStringLiteral(" >= ?");
            p << ini;
        }
        if (fim.isValid()) {
            sql += QStringLiteral(" and ") + campo + QStringLiteral(" <= ?");
            p << fim;
        }
        if (!ini.isValid() && !fim.isValid()) {
            sql += QStringLiteral(" and ") + campo + QStringLiteral(" = ?");
            p << hoje();
        }
    } else if (c == crNomePaciente) {
        if (!filtro.isEmpty()) {
            // In Firebird, containing matches anywhere in the text and ignores case, so "SILVA"
            // also finds "Ana da Silva Souza".
            sql += QStringLiteral(" and p.NOME_PACIENTES containing ?");
            p << filtro;
        }
    } else if (!filtro.isEmpty()) {
        bool ok = false;
        const qint64 n = filtro.toLongLong(&ok);
        // toLongLong accepts a leading sign, so "-5" and "+5" would convert. The two extra tests
        // refuse them.
        if (!ok || filtro.contains(QLatin1Char('-')) || filtro.contains(QLatin1Char('+'))) {
            TFuncaoGeral::Mensagem(QStringLiteral("Código inválido. Deve conter apenas números"), edtFiltro);
            return;
        }
        // Indexed by the criterion. The first two places belong to the date criteria, handled
        // above, and the patient's name, 6, does not get here either. For crLocal, 3, the text
        // "12" adds "a.LOCAL = ?" and binds 12. A new criterion in the enum shifts these places.
        const char* campos[] = {"", "", "a.MEDICO", "a.LOCAL", "a.TIPO", "a.PACIENTE"};
        sql += QStringLiteral(" and ") + QLatin1String(campos[c]) + QStringLiteral(" = ?");
        p << n;
    }
    if (!TFuncaoGeral::UsuarioMaster()) {
        // Other users see their own bookings and those without a user. Without dmGeral, 0 is bound
        // in place of the user's code.
        sql += QStringLiteral(" and (a.USUARIO_COD is null or a.USUARIO_COD = ?)");
        p << (dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
    }
    sql += QStringLiteral(" order by a.SOLICITACAO, a.DATA");
    cdsPesquisa->Close();
    cdsPesquisa->CommandText = sql;
    // The values must stand in the order of the placeholders in the text: days, criterion, user.
    cdsPesquisa->SetParams(p);
    cdsPesquisa->Open();
    lblRegistros->setText(QString::number(cdsPesquisa->RecordCount()) + QStringLiteral(" Registros"));
}

void TfrmPesquisaExames::btnSelecionarClick()
{
    // Also guards the double click, which arrives here by the same path. Without a current row the
    // window stays open.
    if (!cdsPesquisa->Active() || cdsPesquisa->IsEmpty()) return;
    Resultado = cdsPesquisa->FieldByName(QStringLiteral("CODIGO"))->AsString();
    accept();
}
