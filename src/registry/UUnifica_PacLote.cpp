/*
 * Finds patients that share a name and the checked criteria, lets the user choose which record of
 * each group stays, and hands the others to a stored procedure that merges them into it. A search
 * fills the grid with a hidden group number on each data row and one empty row between groups;
 * marking walks the group numbers, and merging uses the empty rows to find where a group starts
 * and ends. The "Manter" column holds the choice, so the grid itself is the state the merge works
 * from. After a merge run the search is executed again to bring the grid in line with the
 * database.
 */
#include "UUnifica_PacLote.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UAjusteManualPac.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralDatas.h"
#include "UFuncaoGeralUtil.h"
#include "ULayout.h"
#include "UqrPacienteDuplicado.h"
#include "UErroBanco.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmUnifica_PacLote);

namespace {
// The order must match the header labels in montaTela and the list of values built in
// btnBuscarClick, since both are applied by position. NumColunas has to stay last because it
// serves as the column count.
enum { colGrupo, colManter, colCodigo, colPaciente, colNasc, colCPF, colSUS, NumColunas };

// Formats only texts of exactly 11 characters: "12345678901" becomes "123.456.789-01". Empty text
// and a lone "-" give an empty cell, and any other length is shown trimmed but otherwise
// unchanged.
QString formataCPF(const QString& cpf)
{
    const QString d = cpf.trimmed();
    if (d.isEmpty() || d == QLatin1String("-")) return QString();
    if (d.size() != 11) return d;
    return d.left(3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') + d.mid(9);
}
} // namespace

TfrmUnifica_PacLote::TfrmUnifica_PacLote(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmUnifica_PacLote"));
    setWindowTitle(QStringLiteral("Unificação por Lote Pacientes "));
    montaTela();
}

void TfrmUnifica_PacLote::montaTela()
{
    auto* grpCriterios = new QGroupBox(QStringLiteral("Critérios"), this);
    chkNasc = botao<QCheckBox>(this, "chkNasc", QStringLiteral("Data de Nascimento"));
    chkMae = botao<QCheckBox>(this, "chkMae", QStringLiteral("Nome da Mãe"));
    chkSUS = botao<QCheckBox>(this, "chkSUS", QStringLiteral("Cartão SUS"));
    chkEnd = botao<QCheckBox>(this, "chkEnd", QStringLiteral("Endereço"));
    chkEnd->setToolTip(QStringLiteral("UF, Município, Bairro, Rua, Número"));
    // With all four checked the first search is the strictest one; clearing a box widens the
    // groups.
    for (QCheckBox* c : {chkNasc, chkMae, chkSUS, chkEnd}) c->setChecked(true);
    auto* lc = new QHBoxLayout(grpCriterios);
    for (QCheckBox* c : {chkNasc, chkMae, chkSUS, chkEnd}) lc->addWidget(c);
    edtQuant = componente<QLineEdit>(this, "edtQuant");
    edtQuant->setAccessibleName(QStringLiteral("Quantidade"));
    edtQuant->setReadOnly(true);
    edtQuant->setStyleSheet(QStringLiteral("color: red;"));
    edtQuant->setMaximumWidth(80);
    edtEnder = componente<QLineEdit>(this, "edtEnder");
    edtEnder->setReadOnly(true);
    edtNomeMae = componente<QLineEdit>(this, "edtNomeMae");
    edtNomeMae->setReadOnly(true);
    strgrdUnifica = componente<QTableWidget>(this, "strgrdUnifica");
    strgrdUnifica->setColumnCount(NumColunas);
    strgrdUnifica->setHorizontalHeaderLabels({QString(), QStringLiteral("Manter"), QStringLiteral("Código"),
                                              QStringLiteral("Paciente"), QStringLiteral("Data Nasc."),
                                              QStringLiteral("Nro.CPF"), QStringLiteral("Cartão SUS")});
    strgrdUnifica->setColumnHidden(colGrupo, true);
    strgrdUnifica->setEditTriggers(QAbstractItemView::NoEditTriggers);
    strgrdUnifica->setSelectionBehavior(QAbstractItemView::SelectRows);
    strgrdUnifica->horizontalHeader()->setStretchLastSection(true);
    // The combo is a child of the viewport, so the rectangle from visualItemRect can be used as
    // its geometry without converting coordinates.
    cboxMarca = componente<QComboBox>(strgrdUnifica->viewport(), "cboxMarca");
    cboxMarca->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    cboxMarca->hide();
    btnBuscar = botao<QPushButton>(this, "btnBuscar", QStringLiteral("Buscar"));
    btnMarcar = botao<QPushButton>(this, "btnMarcar", QStringLiteral("Marcar"));
    btnMarcar->setToolTip(QStringLiteral("Os marcados com SIM vão permanecer."));
    btnUnificar = botao<QPushButton>(this, "btnUnificar", QStringLiteral("Unificar"));
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));
    // There is nothing to mark or merge until a search has filled the grid; btnBuscarClick enables
    // both buttons.
    btnMarcar->setEnabled(false);
    btnUnificar->setEnabled(false);

    auto* topo = new QHBoxLayout;
    topo->addWidget(grpCriterios, 1);
    topo->addWidget(btnBuscar);
    topo->addWidget(edtQuant);
    auto* dados = new QGridLayout;
    dados->addWidget(rotulo(QStringLiteral("Ender.:"), edtEnder, this, QStringLiteral("lblEnder")), 0, 0);
    dados->addWidget(edtEnder, 0, 1);
    dados->addWidget(rotulo(QStringLiteral("Mãe.:"), edtNomeMae, this, QStringLiteral("lblMae")), 1, 0);
    dados->addWidget(edtNomeMae, 1, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(strgrdUnifica, 1);
    principal->addLayout(dados);
    principal->addLayout(linhaDeBotoes({btnMarcar, btnUnificar, btnImprimir, btnFechar}));

    connect(btnBuscar, &QPushButton::clicked, this, &TfrmUnifica_PacLote::btnBuscarClick);
    connect(btnMarcar, &QPushButton::clicked, this, &TfrmUnifica_PacLote::btnMarcarClick);
    connect(btnUnificar, &QPushButton::clicked, this, &TfrmUnifica_PacLote::btnUnificarClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmUnifica_PacLote::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmUnifica_PacLote::btnFecharClick);
    connect(strgrdUnifica, &QTableWidget::cellClicked, this, [this](int, int) { strgrdUnificaClick(); });
    connect(strgrdUnifica, &QTableWidget::currentCellChanged, this,
            [this](int linha, int coluna, int, int) { strgrdUnificaSelectCell(linha, coluna); });
    // activated fires on a choice by the user and not on setCurrentIndex, so preparing the combo
    // in strgrdUnificaSelectCell does not rewrite the marks.
    connect(cboxMarca, &QComboBox::activated, this, [this](int) { cboxMarcaChange(); });
    strgrdUnifica->installEventFilter(this);
}

// A plain Space on the grid toggles the mark of the current row. Returning true consumes the key,
// so the table does not also apply its own handling of Space; other events go on to the base
// class.
bool TfrmUnifica_PacLote::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == strgrdUnifica && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space
        && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        strgrdUnificaEspaco();
        return true;
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmUnifica_PacLote::strgrdUnificaEspaco()
{
    const int linha = strgrdUnifica->currentRow();
    if (!linhaDeDados(linha) || texto(linha, colManter).isEmpty()) return;
    // Switching to "Não" leaves the whole group without a kept row, and btnUnificarClick then
    // passes over that group.
    marcaGrupo(linha, texto(linha, colManter) == QLatin1String("Sim") ? QStringLiteral("Não") : QStringLiteral("Sim"));
    MostraEndereco();
}

void TfrmUnifica_PacLote::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PosicionaForm(objectName(), 2, 10);
    edtQuant->clear();
    // ValorMarca is the mark that the next btnMarcarClick will write, not the one currently shown.
    ValorMarca = QStringLiteral("Sim");
    // Rows are made as tall as the combo so that it fits over a cell when strgrdUnificaSelectCell
    // places it.
    strgrdUnifica->verticalHeader()->setDefaultSectionSize(cboxMarca->sizeHint().height());
    cboxMarca->hide();
}

// The empty rows between groups have no items, so a missing item reads as empty text. linhaDeDados
// and marcaGrupo depend on this to recognise those rows.
QString TfrmUnifica_PacLote::texto(int linha, int coluna) const
{
    const QTableWidgetItem* i = strgrdUnifica->item(linha, coluna);
    return i ? i->text() : QString();
}

// Out-of-range rows give false, which lets callers probe the row before the first or after the
// last without checking bounds themselves.
bool TfrmUnifica_PacLote::linhaDeDados(int linha) const
{
    return linha >= 0 && linha < strgrdUnifica->rowCount() && !texto(linha, colCodigo).isEmpty();
}

// Rows equal on the name and on every checked criterion form one group;
// the query orders them so that each group's rows come together.
void TfrmUnifica_PacLote::btnBuscarClick()
{
    // 1.
    if (!chkNasc->isChecked() && !chkMae->isChecked() && !chkSUS->isChecked() && !chkEnd->isChecked()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Selecione um critério para a busca."));
        return;
    }
    // 2.
    cboxMarca->hide();
    strgrdUnifica->clearContents();
    // clearContents only empties the cells; the rows themselves have to be removed here.
    strgrdUnifica->setRowCount(0);
    edtNomeMae->clear();
    // 3.
    const QString sql = SQLBusca();
    const auto linhas = dmConexao->SQLConexao.select(sql);
    // 4.
    edtQuant->setText(QString::number(linhas.size()));
    // 5.
    int grupo = 0;
    // linha runs ahead of i, because the empty rows take up grid positions but have no record in
    // the result.
    int linha = 0;
    // The group key is the trimmed name plus every column from index 5 on. Indexes 0 to 4 are the
    // fixed columns of SQLBusca and the checked criteria follow them, so a new fixed column there
    // means changing the 5 here.
    auto chave = [](const QVariantList& r) {
        QStringList k{r.at(1).toString().trimmed()};
        for (int i = 5; i < r.size(); ++i) k << r.at(i).toString();
        return k;
    };
    for (int i = 0; i < linhas.size(); ++i) {
        const QVariantList& r = linhas.at(i);
        strgrdUnifica->setRowCount(linha + 1);
        const QStringList valores{QString::number(grupo), QStringLiteral("Não"), r.at(0).toString(), r.at(1).toString(),
                                  TFuncaoGeralDatas::FormataData(r.at(2).toDate()), formataCPF(r.at(3).toString()),
                                  r.at(4).toString()};
        for (int c = 0; c < NumColunas; ++c) strgrdUnifica->setItem(linha, c, new QTableWidgetItem(valores.at(c)));
        ++linha;
        // The key is compared with the next record, so no empty row follows the last group. Five
        // records in groups of three and two fill rows 0 to 2 and 4 to 5, with row 3 empty, while
        // edtQuant shows 5.
        if (i + 1 < linhas.size() && chave(linhas.at(i + 1)) != chave(r)) {
            strgrdUnifica->setRowCount(linha + 1);   // the empty row between two groups
            ++linha;
            ++grupo;
        }
    }
    // 6.
    if (linha > 0) strgrdUnifica->setCurrentCell(0, colCodigo);
    MostraEndereco();
    btnMarcar->setEnabled(true);
    btnUnificar->setEnabled(true);
}

// The same list feeds the select columns, the comparison and the ordering in SQLBusca, which keeps
// the three in step. The address box stands for five columns, all of which must match.
QStringList TfrmUnifica_PacLote::criterios() const
{
    QStringList c;
    if (chkMae->isChecked()) c << QStringLiteral("NMAE_PACIENTES");
    if (chkNasc->isChecked()) c << QStringLiteral("NASC_PACIENTES");
    if (chkSUS->isChecked()) c << QStringLiteral("NSUS");
    if (chkEnd->isChecked())
        c << QStringLiteral("UF") << QStringLiteral("CODI_CIDADES") << QStringLiteral("CODI_RUAS") << QStringLiteral("CODI_BAIRROS")
          << QStringLiteral("NUME_PACIENTES");
    return c;
}

// Uses exists instead of a join, so a patient with several duplicates still comes back once. A
// criterion compares with "=", so a patient with null in a checked column matches nobody and is
// not listed.
QString TfrmUnifica_PacLote::SQLBusca() const
{
    const QStringList lista = criterios();
    QString condicao;
    // Name first, then the criteria, puts equal records next to each other, which the grouping in
    // btnBuscarClick needs. The patient code closes the ordering, so the lowest code heads each
    // group and is the one btnMarcarClick proposes to keep.
    QString ordem = QStringLiteral("p.NOME_PACIENTES");
    for (const QString& c : lista) {
        // With only the birth date checked this adds " and p1.NASC_PACIENTES = p.NASC_PACIENTES"
        // to the name comparison.
        condicao += QStringLiteral(" and p1.") + c + QStringLiteral(" = p.") + c;
        ordem += QStringLiteral(", p.") + c;
    }
    return QStringLiteral("select p.CODI_PACIENTES, p.NOME_PACIENTES, p.NASC_PACIENTES, p.CPF, p.NSUS")
        + (lista.isEmpty() ? QString() : QStringLiteral(", p.") + lista.join(QStringLiteral(", p.")))
        + QStringLiteral(" from PACIENTES p where exists (select 1 from PACIENTES p1"
                         " where p1.NOME_PACIENTES = p.NOME_PACIENTES and p1.CODI_PACIENTES <> p.CODI_PACIENTES")
        + condicao + QStringLiteral(") order by ") + ordem + QStringLiteral(", p.CODI_PACIENTES");
}

void TfrmUnifica_PacLote::MostraEndereco()
{
    const int linha = strgrdUnifica->currentRow();
    // On an empty row the two fields keep what they already showed.
    if (!linhaDeDados(linha)) return;
    // Left joins keep the patient in the result even when street, district or city has no match;
    // those parts then come out empty.
    const auto r = dmConexao->SQLConexao.select(
        QStringLiteral("select r.NOME_RUAS, p.NUME_PACIENTES, p.CEPE_PACIENTES, b.NOME_BAIRROS, c.NOME_CIDADES, "
                       "p.NMAE_PACIENTES from PACIENTES p left join RUAS r on r.CODI_RUAS = p.CODI_RUAS "
                       "left join BAIRROS b on b.CODI_BAIRROS = p.CODI_BAIRROS "
                       "left join CIDADES c on c.CODI_CIDADES = p.CODI_CIDADES where p.CODI_PACIENTES = ?"),
        {texto(linha, colCodigo).toLongLong()});
    if (r.isEmpty()) return;
    const QVariantList& v = r.first();
    edtEnder->setText(v.at(0).toString() + QStringLiteral(", ") + v.at(1).toString() + QStringLiteral("  CEP.: ")
                      + v.at(2).toString() + QStringLiteral(" - ") + v.at(3).toString() + QStringLiteral(" - ")
                      + v.at(4).toString());
    edtNomeMae->setText(v.at(5).toString());
}

void TfrmUnifica_PacLote::strgrdUnificaClick() { MostraEndereco(); }

void TfrmUnifica_PacLote::strgrdUnificaSelectCell(int linha, int coluna)
{
    // The combo belongs only over the mark cell of a data row; moving anywhere else hides it.
    if (coluna != colManter || !linhaDeDados(linha) || texto(linha, colManter).isEmpty()) {
        DataBinding::hideCellEditor(cboxMarca, strgrdUnifica);
        return;
    }
    const QRect celula = strgrdUnifica->visualItemRect(strgrdUnifica->item(linha, coluna));
    // Adding 1 to all four edges shifts the rectangle by a pixel and keeps its size.
    cboxMarca->setGeometry(celula.adjusted(1, 1, 1, 1));
    cboxMarca->setCurrentIndex(texto(linha, colManter) == QStringLiteral("Não") ? 1 : 0);
    cboxMarca->show();
    cboxMarca->setFocus();
}

// Keeps the rule of at most one "Sim" per group: the given row takes valor and its neighbours in
// both directions become "Não". The walk stops where the group number differs, which includes an
// empty row. With group 1 on rows 4 to 6, marking row 5 resets rows 4 and 6. The row must be a
// data row, because its item is used without a null check.
void TfrmUnifica_PacLote::marcaGrupo(int linha, const QString& valor)
{
    const QString grupo = texto(linha, colGrupo);
    strgrdUnifica->item(linha, colManter)->setText(valor);
    for (int passo : {-1, 1})
        for (int l = linha + passo; l >= 0 && l < strgrdUnifica->rowCount() && texto(l, colGrupo) == grupo; l += passo)
            strgrdUnifica->item(l, colManter)->setText(QStringLiteral("Não"));
}

void TfrmUnifica_PacLote::cboxMarcaChange()
{
    const int linha = strgrdUnifica->currentRow();
    // The combo sits over the current row, so its text applies to that row. When it is hidden its
    // text is stale and must not be written.
    if (cboxMarca->isVisible() && linhaDeDados(linha)) marcaGrupo(linha, cboxMarca->currentText());
    DataBinding::hideCellEditor(cboxMarca, strgrdUnifica);
    // Gives the keyboard back to the grid, so that Space reaches eventFilter again.
    strgrdUnifica->setFocus();
}

void TfrmUnifica_PacLote::cboxMarcaExit() { cboxMarcaChange(); }

void TfrmUnifica_PacLote::btnMarcarClick()
{
    for (int l = 0; l < strgrdUnifica->rowCount(); ++l) {
        if (!linhaDeDados(l)) continue;
        // A row heads its group when it is row 0 or follows an empty row. With groups on rows 0 to
        // 2 and 4 to 5, rows 0 and 4 get ValorMarca and the rest "Não", replacing any marks chosen
        // by hand. When ValorMarca is "Não" this clears the whole grid.
        strgrdUnifica->item(l, colManter)->setText(l == 0 || !linhaDeDados(l - 1) ? ValorMarca : QStringLiteral("Não"));
    }
    if (ValorMarca == QLatin1String("Sim")) {
        btnMarcar->setText(QStringLiteral("Desmarcar"));
        ValorMarca = QStringLiteral("Não");
    } else {
        btnMarcar->setText(QStringLiteral("Marcar"));
        ValorMarca = QStringLiteral("Sim");
    }
}

// Merges one group in a single transaction, so either all of its duplicates are merged or none.
// For manter 10 and codes 10, 12 and 15 the procedure runs twice, for 12 and for 15. A database
// error is shown to the user here and reported to the caller as false.
bool TfrmUnifica_PacLote::UnificaPaciente(qint64 manter, const QList<qint64>& codigos)
{
    const qint64 usuario = dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0;
    std::unique_ptr<DbTransaction> t = dmConexao->SQLConexao.startTransaction();
    QString comando;
    try {
        for (qint64 e : codigos) {
            if (e == manter) continue;
            // A readable copy of the bound statement, set before each call so that the error
            // message shows the one that failed.
            comando = QStringLiteral("execute procedure PR_UNIFICA_PACIENTE(%1, %2, %3)").arg(manter).arg(e).arg(usuario);
            t->execute(QStringLiteral("execute procedure PR_UNIFICA_PACIENTE(?, ?, ?)"), {manter, e, usuario});
        }
        t->commit();
        return true;
    } catch (const DbError& e) {
        // The transaction may no longer be active when the error arrives, so it is rolled back
        // only if it still is.
        if (t->isActive()) t->rollback();
        TFuncaoGeral::Mensagem(ErroBanco::Comando(e, comando));
        return false;
    }
}

void TfrmUnifica_PacLote::btnUnificarClick()
{
    cboxMarca->hide();
    // 1.
    for (QPushButton* b : {btnMarcar, btnBuscar, btnImprimir}) b->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    strgrdUnifica->setStyleSheet(QStringLiteral("QTableWidget { background-color: #ffffe1; }"));
    // 2. Each kept row merges its own group; a refused merge stops the run,
    // the groups merged before it stay merged.
    int unificados = 0;
    bool falhou = false;
    for (int l = 0; l < strgrdUnifica->rowCount() && !falhou; ++l) {
        if (!linhaDeDados(l) || texto(l, colManter) != QLatin1String("Sim")) continue;
        // Goes up from the kept row to the first row of its group, then collects codes down to the
        // next empty row. For a kept row 5 in a group on rows 4 to 6, inicio becomes 4 and three
        // codes are gathered, the kept one included; UnificaPaciente skips that one.
        int inicio = l;
        while (linhaDeDados(inicio - 1)) --inicio;
        QList<qint64> codigos;
        for (int g = inicio; linhaDeDados(g); ++g) codigos << texto(g, colCodigo).toLongLong();
        if (UnificaPaciente(texto(l, colCodigo).toLongLong(), codigos))
            ++unificados;
        else
            falhou = true;
    }
    // 3.
    QApplication::restoreOverrideCursor();
    strgrdUnifica->setStyleSheet(QString());
    if (!falhou) TFuncaoGeral::Mensagem(QString::number(unificados) + QStringLiteral(" pacientes foram unificados"));
    // Runs after a failure too, since groups merged before it are already committed and the old
    // rows no longer reflect the database.
    btnBuscarClick();
    for (QPushButton* b : {btnMarcar, btnBuscar, btnImprimir}) b->setEnabled(true);
}

void TfrmUnifica_PacLote::btnImprimirClick()
{
    try {
        TqrPacienteDuplicado layout(this);
        // The report uses the statement of TqrPacienteDuplicado and not SQLBusca, so neither the
        // checked criteria nor the marks in the grid are passed to it.
        TFuncaoConfig::EmiteRelatorio(TqrPacienteDuplicado::SQL(), windowTitle(), layout.qrpRelatorio, layout.sdsPaciente);
    } catch (const std::exception&) {
        TFuncaoGeral::Mensagem(QStringLiteral("Ocorreu um erro, contatar o Suporte Técnico"));
    }
}

void TfrmUnifica_PacLote::btnFecharClick() { fechaJanela(); }
