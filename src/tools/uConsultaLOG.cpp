#include "uConsultaLOG.h"

#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmConsultaLOG);

TfrmConsultaLOG::TfrmConsultaLOG(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmConsultaLOG"));
    setWindowTitle(QStringLiteral("Consulta Alterações"));
    resize(900, 500);

    auto* filtros = new QGroupBox(this);
    edtDataInicial = componente<QDateEdit>(filtros, "edtDataInicial");
    edtDataFinal = componente<QDateEdit>(filtros, "edtDataFinal");
    for (QDateEdit* d : {edtDataInicial, edtDataFinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    cmbTabela = componente<QComboBox>(filtros, "cmbTabela");
    cmbTabela->addItems({QStringLiteral("Todas Tabelas"), QStringLiteral("Pacientes"), QStringLiteral("Funcionarios"),
                         QStringLiteral("Entradas"), QStringLiteral("Saidas"), QStringLiteral("Distrib. Medicamentos"),
                         QStringLiteral("Ajuste Estoque"), QStringLiteral("Transferência"), QStringLiteral("Implantação"),
                         QStringLiteral("Recepção"), QStringLiteral("Procedimentos")});
    cmbOperacao = componente<QComboBox>(filtros, "cmbOperacao");
    cmbOperacao->addItems({QStringLiteral("Todas"), QStringLiteral("Inclusão"), QStringLiteral("Alteração"), QStringLiteral("Exclusão")});
    cmbUsuario = componente<QComboBox>(filtros, "cmbUsuario");
    edtFiltro = componente<QLineEdit>(filtros, "edtFiltro");
    btnConsultar = botao<QPushButton>(filtros, "btnConsultar", QStringLiteral("Consultar"));
    btnFechar = botao<QPushButton>(filtros, "btnFechar", QStringLiteral("Fechar"));
    auto* gf = new QGridLayout(filtros);
    gf->addWidget(rotulo(QStringLiteral("Data Inicial:"), edtDataInicial, filtros), 0, 0);
    gf->addWidget(edtDataInicial, 0, 1);
    gf->addWidget(rotulo(QStringLiteral("Data Final:"), edtDataFinal, filtros), 0, 2);
    gf->addWidget(edtDataFinal, 0, 3);
    gf->addWidget(rotulo(QStringLiteral("Tabela.:"), cmbTabela, filtros), 0, 4);
    gf->addWidget(cmbTabela, 0, 5);
    gf->addWidget(rotulo(QStringLiteral("Operação.:"), cmbOperacao, filtros), 1, 0);
    gf->addWidget(cmbOperacao, 1, 1);
    gf->addWidget(rotulo(QStringLiteral("Usuário.:"), cmbUsuario, filtros), 1, 2);
    gf->addWidget(cmbUsuario, 1, 3);
    gf->addWidget(rotulo(QStringLiteral("Filtro.:"), edtFiltro, filtros), 1, 4);
    gf->addWidget(edtFiltro, 1, 5);
    gf->addWidget(btnConsultar, 0, 6);
    gf->addWidget(btnFechar, 1, 6);

    grdLOG = componente<QTableWidget>(this, "grdLOG");
    grdLOG->setColumnCount(8);
    grdLOG->setHorizontalHeaderLabels({QStringLiteral("COD"), QStringLiteral("Oper"), QStringLiteral("Usuário"), QStringLiteral("Tabela"),
                                       QStringLiteral("Data"), QStringLiteral("Chave"), QStringLiteral("Campo"), QStringLiteral("Conteúdo")});
    grdLOG->setColumnHidden(0, true);
    grdLOG->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLOG->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLOG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLOG->horizontalHeader()->setStretchLastSection(true);
    mmoConteudo = componente<QPlainTextEdit>(this, "mmoConteudo");
    mmoConteudo->setReadOnly(true);
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    lblQuantidade = componente<QLabel>(this, "lblQuantidade");
    lblQuantidade->setText(QStringLiteral(" Quantid. 0"));

    auto* l = new QVBoxLayout(this);
    l->addWidget(filtros);
    l->addWidget(grdLOG, 1);
    l->addWidget(mmoConteudo);
    auto* nav = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(btnFirst), static_cast<QWidget*>(btnPrior), static_cast<QWidget*>(btnNext),
                       static_cast<QWidget*>(btnLast)})
        nav->addWidget(w);
    nav->addStretch();
    nav->addWidget(lblQuantidade);
    l->addLayout(nav);

    connect(btnConsultar, &QPushButton::clicked, this, [this] { btnConsultarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { btnFecharClick(); });
    connect(grdLOG, &QTableWidget::currentCellChanged, this, [this] { mostraLinhaAtual(); });
    auto vai = [this](int linha) {
        if (grdLOG->rowCount() == 0) return;
        grdLOG->setCurrentCell(std::clamp(linha, 0, grdLOG->rowCount() - 1), 1);
    };
    connect(btnFirst, &QPushButton::clicked, this, [vai] { vai(0); });
    connect(btnPrior, &QPushButton::clicked, this, [this, vai] { vai(grdLOG->currentRow() - 1); });
    connect(btnNext, &QPushButton::clicked, this, [this, vai] { vai(grdLOG->currentRow() + 1); });
    connect(btnLast, &QPushButton::clicked, this, [this, vai] { vai(grdLOG->rowCount() - 1); });
}

void TfrmConsultaLOG::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PosicionaForm(metaObject()->className(), 5, 3);
    resize(width(), 500);
    cmbUsuario->clear();
    m_codigosUsuario.clear();
    cmbUsuario->addItem(QStringLiteral("Todos"));
    if (dmConexao) {
        for (const QVariantList& u : dmConexao->SQLConexao.select(QStringLiteral("SELECT CODIGO, NOME FROM USUARIOS ORDER BY NOME"))) {
            m_codigosUsuario << u.value(0).toString();
            cmbUsuario->addItem(u.value(1).toString());
        }
    }
    cmbUsuario->setCurrentIndex(0);
    const QDate hoje = TFuncaoGeral::DataSessao();
    edtDataInicial->setDate(hoje.addDays(-7));
    edtDataFinal->setDate(hoje);
}

void TfrmConsultaLOG::btnConsultarClick()
{
    const QString formato = QStringLiteral("dd/MM/yyyy");
    if (!TFuncaoGeral::ValidaPeriodo(edtDataInicial->date().toString(formato), edtDataFinal->date().toString(formato), false, true)) return;
    if (cmbTabela->currentIndex() < 0 || cmbOperacao->currentIndex() < 0 || cmbUsuario->currentIndex() < 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Tabela / Operação / Usuário não foi selecionado"));
        return;
    }
    QString sql = QStringLiteral(
        "SELECT L.COD, L.OPERACAO, L.USUARIO, L.TABELA, L.DATAHORA, L.CHAVE, L2.CAMPO, L2.VALOR "
        "FROM LOGAR L JOIN LOGAR2 L2 ON L2.LOGAR = L.COD "
        "WHERE L.DATAHORA BETWEEN ? AND ?");
    QVariantList params{QDateTime(edtDataInicial->date(), QTime(0, 0, 0)), QDateTime(edtDataFinal->date(), QTime(23, 59, 59))};
    if (cmbTabela->currentIndex() > 0) {
        sql += QStringLiteral(" AND UPPER(L.TABELA) = ?");
        params << cmbTabela->currentText().toUpper();
    }
    if (cmbOperacao->currentIndex() > 0) {
        sql += QStringLiteral(" AND UPPER(L.OPERACAO) = ?");
        params << cmbOperacao->currentText().left(1).toUpper();
    }
    if (cmbUsuario->currentIndex() > 0) {
        sql += QStringLiteral(" AND L.USUARIO = ?");
        params << m_codigosUsuario.value(cmbUsuario->currentIndex() - 1).toLongLong();
    }
    if (!edtFiltro->text().isEmpty()) {
        sql += QStringLiteral(" AND L2.VALOR CONTAINING ?");
        params << edtFiltro->text();
    }
    sql += QStringLiteral(" ORDER BY L.USUARIO, L.TABELA, L.DATAHORA, L2.CAMPO");
    TFuncaoConfig::GravaComandoSQL(sql, windowTitle());

    QHash<QString, QString> nomes;
    for (int i = 0; i < m_codigosUsuario.size(); ++i) nomes.insert(m_codigosUsuario[i], cmbUsuario->itemText(i + 1));
    const QVector<QVariantList> linhas = dmConexao->SQLConnLog.select(sql, params);
    grdLOG->setRowCount(0);
    m_valores.clear();
    grdLOG->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r) {
        const QVariantList& v = linhas[r];
        const QString usuario = v.value(2).toString();
        const QString valor = v.value(7).toString();
        m_valores << valor;
        const QStringList celulas{v.value(0).toString(), v.value(1).toString(), nomes.value(usuario, usuario), v.value(3).toString(),
                                  v.value(4).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), v.value(5).toString(),
                                  v.value(6).toString(), valor.left(kTamanhoGrade)};
        for (int c = 0; c < celulas.size(); ++c) grdLOG->setItem(r, c, new QTableWidgetItem(celulas[c]));
    }
    lblQuantidade->setText(QStringLiteral(" Quantid. %1").arg(linhas.size()));
    if (linhas.isEmpty()) {
        mmoConteudo->clear();
        TFuncaoGeral::Mensagem(QStringLiteral("Nenhum LOG registrado para estes filtros"));
        return;
    }
    grdLOG->setCurrentCell(0, 1);
    mostraLinhaAtual();
}

void TfrmConsultaLOG::mostraLinhaAtual()
{
    const int r = grdLOG->currentRow();
    mmoConteudo->setPlainText(r >= 0 && r < m_valores.size() ? m_valores[r] : QString());
}

void TfrmConsultaLOG::btnFecharClick() { close(); }
